# Writes the program's man page from its own --help and --version output,
# so the options are described in one place only (src/host/command_line.cpp).
# cmake -DPROGRAM=<path> -DHELP2MAN=<path> -DRELEASE_DATE=YYYY-MM-DD -DOUTPUT=<file.1.gz> -P man_page.cmake
get_filename_component(dir ${PROGRAM} DIRECTORY)
get_filename_component(name ${PROGRAM} NAME)
# Run by name, so the usage line shows the name rather than the build path.
set(ENV{PATH} "${dir}:$ENV{PATH}")
# Qt and fontconfig keep caches until exit; a sanitizer build must not fail on them.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${name} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${name} --help failed: ${code}")
endif()
# The whatis line: the description under the usage line, "A pomodoro focus
# timer." as "a pomodoro focus timer".
string(REGEX MATCH "\n([^\n]+)\n" line "${help}")
string(STRIP "${CMAKE_MATCH_1}" description)
string(REGEX REPLACE "\\.$" "" description "${description}")
string(SUBSTRING "${description}" 0 1 first)
string(SUBSTRING "${description}" 1 -1 rest)
string(TOLOWER "${first}" first)

# The page's date is the release's, not the build's: the same page every build.
execute_process(COMMAND date -u -d "${RELEASE_DATE}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
string(REGEX REPLACE "\\.gz$" "" page ${OUTPUT})
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 "--name=${first}${rest}" --output=${page} ${name}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${code}")
endif()
# Debian's form: gzip at its best, without the name and time of the file.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "gzip failed: ${code}")
endif()
