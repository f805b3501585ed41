# rilo export and rilo import as a user runs them: a text exported as a native
# stream and imported again is the text itself; RTF and HTML documents are
# written to files and to standard output alike; a broken native stream is
# refused with its fault and offset. Run with -DRILO=... -DSAMPLE=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(rilo expected_exit)
  execute_process(COMMAND ${RILO} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_exit)
    message(FATAL_ERROR "rilo ${ARGN}: exit ${code}, expected ${expected_exit}\n${out}\n${err}")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

# The sample with CR LF breaks, as import writes them by default.
rilo(0 convert --line-break crlf ${SAMPLE} ${WORK}/sample-crlf.txt)
rilo(0 export --format native ${SAMPLE} -o ${WORK}/sample.rnat)
rilo(0 import ${WORK}/sample.rnat -o ${WORK}/back.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/sample-crlf.txt ${WORK}/back.txt RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "native export and import did not give the text back")
endif()

rilo(0 export --format html ${SAMPLE} -o ${WORK}/sample.html)
rilo(0 export --format html ${SAMPLE} -o -)
file(READ ${WORK}/sample.html html)
if(NOT last_out STREQUAL html)
  message(FATAL_ERROR "HTML on standard output differs from the file")
endif()
if(NOT html MATCHES "^<!DOCTYPE HTML PUBLIC")
  message(FATAL_ERROR "not an HTML document")
endif()

rilo(0 export --format rtf ${SAMPLE} -o ${WORK}/sample.rtf)
file(READ ${WORK}/sample.rtf rtf LIMIT 6 HEX)
if(NOT rtf STREQUAL "7b5c72746631")  # {\rtf1
  message(FATAL_ERROR "not an RTF document: ${rtf}")
endif()

# Refusals: a cut native stream, a wrong command line, an unknown highlighter.
execute_process(COMMAND head -c 30 ${WORK}/sample.rnat OUTPUT_FILE ${WORK}/cut.rnat)
rilo(1 import ${WORK}/cut.rnat -o ${WORK}/cut.txt)
if(NOT last_err MATCHES "Invalid native stream: .* at offset [0-9]+")
  message(FATAL_ERROR "no reason given for the refusal: ${last_err}")
endif()
rilo(2 export --format pdf ${SAMPLE} -o ${WORK}/x)
rilo(2 export --format rtf --highlighter nosuch ${SAMPLE} -o ${WORK}/x)
rilo(2 import ${WORK}/sample.rnat)
