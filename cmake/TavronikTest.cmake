# tavronik_add_test(<name> SOURCES ... LIBS ... [GUI] [DBUS] [ENV VAR=value ...])
# One QtTest executable per area. Each test creates its own temporary HOME and
# XDG folders at start (tests/support/TestMain.h), so it never touches real data.
# DBUS runs the test inside a private D-Bus session of its own (the calendar
# service, a notification daemon), its folders made by the wrapper and shared
# with the services that the bus starts.
function(tavronik_add_test name)
    cmake_parse_arguments(ARG "GUI;DBUS" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Tavronik::testsupport ${ARG_LIBS})
    if(ARG_DBUS)
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-in-dbus-session.sh $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set(env "QT_QPA_PLATFORM=offscreen" "TZ=Europe/Paris" "LANG=C.UTF-8" "LC_ALL=C.UTF-8"
            "ASAN_OPTIONS=detect_leaks=0" ${ARG_ENV})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    set_property(TARGET ${name} PROPERTY TAVRONIK_TEST_ENVIRONMENT "${env}")
endfunction()

# tavronik_test_in_zone(<zone> <test> ...): each test once more in that time
# zone (registered as <test>@<zone>), for the date rules that must hold in
# any zone with summer time, not only in the default Europe/Paris.
function(tavronik_test_in_zone zone)
    foreach(name ${ARGN})
        get_property(env TARGET ${name} PROPERTY TAVRONIK_TEST_ENVIRONMENT)
        list(FILTER env EXCLUDE REGEX "^TZ=")
        add_test(NAME ${name}@${zone} COMMAND ${name})
        set_tests_properties(${name}@${zone} PROPERTIES ENVIRONMENT "${env};TZ=${zone}" TIMEOUT 300)
    endforeach()
endfunction()
