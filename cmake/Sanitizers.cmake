# Sanitizer builds. Each goes into its own build folder; scripts/sanitize.sh builds one and runs the
# whole test suite under it with the options and suppressions of tests/sanitizers/.
option(PARLOKEEPER_SANITIZE_ADDRESS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PARLOKEEPER_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(PARLOKEEPER_SANITIZE_ADDRESS AND PARLOKEEPER_SANITIZE_THREAD)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot share one build: choose one")
endif()

if(PARLOKEEPER_SANITIZE_ADDRESS)
    set(pk_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(PARLOKEEPER_SANITIZE_THREAD)
    set(pk_sanitize_flags -fsanitize=thread)
    # A target_clones resolver runs while the dynamic loader relocates the program, before the thread
    # sanitizer's runtime is set up; instrumented, it crashes every program at load. One plain version.
    add_compile_definitions(PARLOKEEPER_NO_TARGET_CLONES)
endif()

if(pk_sanitize_flags)
    add_compile_options(${pk_sanitize_flags} -fno-omit-frame-pointer -g)
    add_link_options(${pk_sanitize_flags})
endif()
