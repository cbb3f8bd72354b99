# cmake -DTAVRONIK_ROOT=<source> -DWORK=<folder> -DGENERATOR=<generator> -P check_library_order.cmake
# Configures the fixture with allowed links, then with each kind of forbidden
# one, and fails unless the first configures and every other stops.
set(fixture ${TAVRONIK_ROOT}/tests/lint/order-fixture)
set(failures "")

function(configure case expect)
    set(build ${WORK}/${case})
    file(REMOVE_RECURSE ${build})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${build} -G ${GENERATOR}
                            -DTAVRONIK_ROOT=${TAVRONIK_ROOT} ${ARGN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect STREQUAL "ok" AND NOT result EQUAL 0)
        set(failures "${failures}\n${case}: should configure\n${err}" PARENT_SCOPE)
    elseif(NOT expect STREQUAL "ok" AND (result EQUAL 0 OR NOT err MATCHES "${expect}"))
        set(failures "${failures}\n${case}: should stop with \"${expect}\"\n${err}" PARENT_SCOPE)
    endif()
endfunction()

configure(allowed ok "-DLINKS_left=Tavronik::low" "-DLINKS_top=Tavronik::left\\;Tavronik::right\\;Tavronik::low")
configure(same-level "forbidden link to Tavronik::right" "-DLINKS_left=Tavronik::right")
configure(upward "forbidden link to Tavronik::top" "-DLINKS_low=Tavronik::top")
configure(two-levels-up "forbidden link to Tavronik::top" "-DLINKS_right=Tavronik::low\\;Tavronik::top")
configure(unknown "forbidden link to Tavronik::elsewhere" "-DLINKS_top=Tavronik::elsewhere")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
