#pragma once

#include "core/GridLayoutDefaults.h"
#include "core/HomeFolder.h"
#include "core/ScriptedPrompter.h"
#include "store/DataModule.h"
#include "store/HomeSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace shelltest {

// The folder the screenshot tests write their pictures to: BIDREVIEW_SHOTS_DIR, made when missing.
// Empty when the variable is not set; the tests that only take pictures then skip.
inline QString ShotsFolder()
{
    const QString folder = qEnvironmentVariable("BIDREVIEW_SHOTS_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// Types text key by key, Chinese included (QTest::keyClicks only knows Latin keys).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A fresh program home with registry, template and layouts, and a data module on it whose engine
// questions are answered from a script.
struct Home
{
    QTemporaryDir dir;
    bidreview::core::HomeFolder home{dir.path()};
    bidreview::core::ScriptedPrompter prompter;
    std::unique_ptr<bidreview::store::DataModule> data;

    Home()
    {
        bidreview::store::InitializeHome(home);
        bidreview::core::WriteDefaultGridLayouts(home);
        data = std::make_unique<bidreview::store::DataModule>(home, prompter);
        data->openRegistry();
    }
};

// Answers the modal windows that come up while a test drives the widgets: message boxes are
// recorded and answered with the given button, other dialogs go to the handler (or are rejected).
class ModalAnswerer final : public QObject
{
  public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes) : m_answer(answer)
    {
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    void setDialogHandler(std::function<void(QDialog*)> handler) { m_handler = std::move(handler); }
    const QStringList& messages() const { return m_messages; }
    const QStringList& captions() const { return m_captions; }

  private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_last = box;
            m_messages << box->text();
            m_captions << box->windowTitle();
            QAbstractButton* button = box->button(m_answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            m_last = dialog;
            if (m_handler)
                m_handler(dialog);
            else
                dialog->reject();
        }
    }

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    std::function<void(QDialog*)> m_handler;
    QPointer<QWidget> m_last;
    QStringList m_messages;
    QStringList m_captions;
};

} // namespace shelltest
