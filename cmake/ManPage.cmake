# Writes the man page (section 6) from the program's own --help text, so the
# two never disagree.
#   cmake -DPROGRAM=path/to/dino_headless -DVERSION=x.y.z -DOUT=dino_app.6 -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()

# troff: a backslash and a minus sign are escaped; a leading dot or quote would be a request.
function(troff_escape var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Lines as a list; brackets and semicolons would confuse CMake's lists.
string(REPLACE "[" "<LB>" help "${help}")
string(REPLACE "]" "<RB>" help "${help}")
string(REPLACE ";" "<SC>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(sections "")
set(section OPTIONS)
set(body_OPTIONS "")
set(body_ENVIRONMENT "")
foreach(line IN LISTS lines)
  string(REPLACE "<LB>" "[" line "${line}")
  string(REPLACE "<RB>" "]" line "${line}")
  string(REPLACE "<SC>" ";" line "${line}")
  if(line MATCHES "^usage:" OR line STREQUAL "")
    continue()
  elseif(line MATCHES "^environment:$")
    set(section ENVIRONMENT)
  elseif(line MATCHES "^  ([^ ]+( [^ ]+)*)  +(.*)$")
    set(term "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_3}")
    troff_escape(term "${term}")
    troff_escape(text "${text}")
    # the option in bold, its value in italics
    string(REGEX REPLACE "^([^ ]+) (.+)$" "\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR" term "${term}")
    if(NOT term MATCHES "^\\\\fB")
      set(term "\\fB${term}\\fR")
    endif()
    string(APPEND body_${section} ".TP\n${term}\n${text}\n")
  elseif(line MATCHES "^ +(.*)$")
    troff_escape(text "${CMAKE_MATCH_1}")
    string(APPEND body_${section} "${text}\n")
  endif()
endforeach()

file(WRITE ${OUT}
".TH DINO_APP 6 \"\" \"dinoherd ${VERSION}\" \"Games\"
.SH NAME
dino_app, dino_headless \\- collect and breed dinosaurs: run, merge and battle
.SH SYNOPSIS
.B dino_app
[\\fIoptions\\fR]
.br
.B dino_headless
[\\fIoptions\\fR]
.SH DESCRIPTION
.B dino_app
opens the game's window: run a road and free caged dinosaurs, merge equal ones
on a board, and watch them fight.
.B dino_headless
(and
.B dino_app \\-\\-headless\\fR)
runs the game loop without a window for a few seconds and prints what happened.
.SH OPTIONS
${body_OPTIONS}.SH ENVIRONMENT
${body_ENVIRONMENT}.SH FILES
.TP
.I $XDG_DATA_HOME/dinoherd
the save (prefs.db) and the logs; ~/.local/share/dinoherd when XDG_DATA_HOME is not set
.TP
.I share/dinoherd/data
the game's content, found relative to the installed program
")
