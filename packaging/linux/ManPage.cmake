# Writes the manual page of bidreview-cli from its own help text, so the two never disagree.
# cmake -DCLI=program -DVERSION=x.y.z -DOUT=file -P ManPage.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${result}")
endif()
# roff: a backslash is written \e, a minus \-, and no line may start with a dot or a quote.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "^usage: [^\n]*\ncommands:\n" "" commands "${help}")
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUT} ".TH BIDREVIEW\\-CLI 1 \"${today}\" \"BidReview ${VERSION}\" \"User Commands\"
.SH NAME
bidreview\\-cli \\- evaluate construction tender bids from the command line
.SH SYNOPSIS
.B bidreview\\-cli
[\\fB\\-\\-home\\fR \\fIDIR\\fR] \\fICOMMAND\\fR ...
.br
.B bidreview\\-cli
\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR
.SH DESCRIPTION
.B bidreview\\-cli
runs the engine of the desktop program
.BR bidreview (1)
without a window and prints JSON or plain text.
It keeps its files in the home folder: \\fB\\-\\-home\\fR \\fIDIR\\fR, else the environment variable
\\fBBIDREVIEW_HOME\\fR, else \\fI~/.local/share/BidReview\\fR.
.SH COMMANDS
.nf
${commands}.fi
.SH ENVIRONMENT
.TP
.B BIDREVIEW_HOME
the home folder when \\fB\\-\\-home\\fR is not given.
.SH SEE ALSO
.BR bidreview (1),
the user guide in \\fI/usr/share/bidreview/guide\\fR.
")
