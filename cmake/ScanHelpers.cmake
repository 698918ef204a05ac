# Warnings for the project's own targets (not for third-party code).
function(scan_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # Keep assertions in every build type: they guard invariants of the data layer.
    target_compile_options(${target} PRIVATE -UNDEBUG)
endfunction()

# scan_library(<folder> SOURCES ... [DEPENDS ...])
# One static library per folder of src/, named scan_<folder>. Includes are written from
# src/ ("common/StringTools.h"), but a library sees only its own folder and the folders of
# the libraries it links: each library exposes an include root of its own that holds just
# its folder. So an include of a folder that is not linked does not build.
function(scan_library folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    set(target scan_${folder})
    set(root ${PROJECT_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    scan_warnings(${target})
endfunction()

# scan_add_test(<name> SOURCES ... [DEPENDS ...] [DATABASE] [X11])
# One Qt Test executable per area. Runs offscreen with a UTF-8 locale. DATABASE marks
# tests that need the PostgreSQL sandbox (scripts/test exports its address). X11 runs the
# test on a private X server (xvfb-run) instead, for what only a real window system shows.
function(scan_add_test name)
    cmake_parse_arguments(ARG "DATABASE;X11" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test scan_testsupport ${ARG_DEPENDS})
    scan_warnings(${name})
    if(ARG_X11)
        add_test(NAME ${name}
            COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
        set(platform "QT_QPA_PLATFORM=xcb")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(platform "QT_QPA_PLATFORM=offscreen")
    endif()
    # No stack dump on a crash: it can keep a dying test alive until the timeout.
    set(env "${platform}" "LC_ALL=C.UTF-8" "LANG=C.UTF-8" "QTEST_DISABLE_STACK_DUMP=1")
    if(ARG_DATABASE)
        list(APPEND env "SCAN_TEST_PG=${SCAN_TEST_PG}")
        set_tests_properties(${name} PROPERTIES LABELS database FIXTURES_REQUIRED database)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
