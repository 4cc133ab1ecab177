# The cipher key and initialisation vector of the protected settings, as build settings.
#
# crumbleton_settings_cipher_bytes(NAME OUT_VAR) checks that the variable NAME holds 16 bytes
# written as 32 hexadecimal digits and sets OUT_VAR to them as a C++ initializer list
# ("0x1b, 0x35, ..."). Anything else stops the configuration with a message that names the
# variable and what is wrong, but never the value itself: the key is a secret of the build.
#
# Run as a script it checks one value, so the check can be tried without a build folder:
#   cmake -DNAME=CRUMBLETON_SETTINGS_CIPHER_KEY -DVALUE=<32 hex digits> -P cmake/SettingsCipherConfig.cmake

function(crumbleton_settings_cipher_bytes name out_var)
    set(value "${${name}}")
    string(LENGTH "${value}" length)
    if(NOT length EQUAL 32)
        message(FATAL_ERROR "${name} must be 16 bytes written as 32 hexadecimal digits "
                            "(0-9, a-f); it has ${length} characters.")
    endif()
    if(NOT value MATCHES "^[0-9A-Fa-f]+$")
        message(FATAL_ERROR "${name} must be 16 bytes written as 32 hexadecimal digits "
                            "(0-9, a-f); it holds other characters.")
    endif()
    string(TOLOWER "${value}" value)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${value}")
    string(REGEX REPLACE ", $" "" bytes "${bytes}")
    set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED NAME)
        message(FATAL_ERROR "Pass the variable's name with -DNAME=... and its value with -DVALUE=...")
    endif()
    set(${NAME} "${VALUE}")
    crumbleton_settings_cipher_bytes(${NAME} checked)
    message(STATUS "${NAME} holds 16 bytes")
endif()
