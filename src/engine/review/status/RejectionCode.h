#pragma once

#include <QString>

namespace bidreview::review {

// The rejection codes held in TBR.FBLX. Codes 3 to 17 double as the stage codes of the screens
// that write them, and their order is the order of the evaluation stages.
namespace RejectionCode {
inline constexpr int InReview = 0;
inline constexpr int Reserve = 1;
inline constexpr int VoidBid = 2;
inline constexpr int Registration = 3;
inline constexpr int Qualification = 4;
inline constexpr int Technical = 5;
inline constexpr int Conformity = 6;
inline constexpr int ArithmeticCorrection = 7;
inline constexpr int BillCheck = 8;
inline constexpr int NegativePrice = 9;
inline constexpr int MainItems = 10;
inline constexpr int MainMeasures = 11;
inline constexpr int NonCompetitiveFees = 12;
inline constexpr int Materials = 13;
inline constexpr int OtherReview = 14;
inline constexpr int ReasonableItems = 15;
inline constexpr int ReasonableMeasures = 16;
inline constexpr int PriceDeviation = 17;
// The result screen: a stage, never written to FBLX.
inline constexpr int Result = 18;
} // namespace RejectionCode

// How many of the lowest-priced bidders stay in the review; the rest become reserve bidders.
inline constexpr int kBiddersInReview = 7;
// Fewer bidders than this in review after a void declaration brings the reserves back.
inline constexpr int kMinimumBiddersInReview = 3;

// The caption of the screen that writes the code ("增加投标人" for 3, "材料与设备评审" for 13),
// empty for the codes no screen writes (0, 1, 2) and for unknown codes.
QString RejectionCodeCaption(int code);

// True for the codes a reject tick can write: registration, the judges' reviews and the review
// screens with a bidder list (3 to 16).
bool IsTickCode(int code);

} // namespace bidreview::review
