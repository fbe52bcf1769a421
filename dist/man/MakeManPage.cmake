# Makes korimbo-cli's man page from its own help: help2man reads the main help (its usage, options,
# commands and exit statuses) and --version; the help of every subcommand follows in a section of
# its own, as the program prints it. The page is in the language of the build's messages (English
# outside Chinese locales) and gzipped as Debian installs man pages.
# cmake -DPROGRAM=korimbo-cli -DHELP2MAN=help2man -DOUTPUT=korimbo-cli.1.gz -P MakeManPage.cmake

# The messages in English, whatever locale the build runs in.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{LANG} C.UTF-8)
unset(ENV{LC_MESSAGES})
unset(ENV{LANGUAGE})

# Run by its name from the PATH, as users run it: the help's usage lines name the program as it
# was started.
get_filename_component(program_folder ${PROGRAM} DIRECTORY)
get_filename_component(program ${PROGRAM} NAME)
set(ENV{PATH} "${program_folder}:$ENV{PATH}")

get_filename_component(page ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(include ${folder}/${page}.include)
set(roff ${folder}/${page})

# The subcommands' help, shown as printed (no filling), escaped for roff.
set(text "[SUBCOMMANDS]\n")
foreach(command convert merge clip watch plan run status)
    execute_process(COMMAND ${program} ${command} --help
        OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        continue() # a subcommand this build does not have
    endif()
    string(REPLACE "\\" "\\e" help "${help}")
    # A line that starts with a dot or an apostrophe would be read as a request.
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND text ".SS ${command}\n.nf\n${help}\n.fi\n")
endforeach()
file(WRITE ${include} "${text}")

# help2man runs the program, and reads the included sections, in the locale it is given, "C" unless
# told: a UTF-8 one, or every Chinese character of the help ("[批量剪辑视频]") becomes "?".
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --locale=C.UTF-8 --include=${include}
        "--name=batch conversion and merging of video files from the command line"
        --output=${roff} ${program}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man could not make ${roff}")
endif()
execute_process(COMMAND gzip -9 -n -c ${roff} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${roff}")
endif()
