# Fails when game or engine code calls the platform's transcendental functions.
#
#   cmake -DSOURCE_DIR=<src> [-DSKIP=<folder;folder>] -P NoPlatformMath.cmake
#
# The C library's sin, atan2, exp, pow, ... (and glm's functions that call them) differ in
# their last bits between libraries, so anything they compute could make the game state
# differ between two builds and a recording stop replaying. Game and engine code calls the
# engine's own (platform::Sin, platform::Atan2, platform::Pow, ... in
# platform/math/Transcendental.h; docs/CONVENTIONS.md, "Floating point"). sqrt, floor, ceil,
# fmod, abs and rounding are exact in IEEE arithmetic and stay allowed. SKIP names folders below
# SOURCE_DIR whose results only reach the screen (the GL renderer).
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "NoPlatformMath.cmake: give -DSOURCE_DIR=<folder to scan>")
endif()

set(functions "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|logb|pow|cbrt|hypot|erf|erfc|tgamma|lgamma")
# std::sin(, ::sinf(, sin( and sinf( or sinl( alone (not a member such as .sin( or a name such as
# asin's tail), and glm's functions that call the C library inside.
set(glm_functions "sin|cos|tan|asin|acos|atan|sinh|cosh|tanh|exp|exp2|log|log2|pow|angleAxis|eulerAngles|slerp|mix|perspective|perspectiveFov|infinitePerspective|rotate|yaw|pitch|roll|angle|axis|orientedAngle|radians_cast")
set(pattern "(std::(${functions})[fl]?|(^|[^A-Za-z0-9_.>:])(::)?(${functions})[fl]?|glm::(${glm_functions}))[ \t]*\\(")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.inl)
list(SORT sources)
set(found "")
foreach(source IN LISTS sources)
  set(skipped FALSE)
  foreach(folder IN LISTS SKIP)
    string(FIND "${source}" "${folder}/" at)
    if(at EQUAL 0)
      set(skipped TRUE)
    endif()
  endforeach()
  if(skipped)
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${source} content)
  # Comments and string literals may name the functions.
  string(REGEX REPLACE "//[^\n]*" "" content "${content}")
  string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" content "${content}")
  string(REGEX MATCHALL "${pattern}" calls "${content}")
  if(calls)
    list(REMOVE_DUPLICATES calls)
    string(REGEX REPLACE "(^|;)[^A-Za-z:]" "\\1" calls "${calls}")
    string(REPLACE ";" ", " calls "${calls}")
    string(APPEND found "\n  ${source}: ${calls}")
  endif()
endforeach()

if(found)
  message(FATAL_ERROR "These sources call the platform's transcendental functions, whose last bits differ "
                      "between C libraries (the game state must be the same on every build):${found}\n"
                      "Call the engine's own instead: platform::Sin, platform::Cos, platform::Atan2, "
                      "platform::Exp, platform::Pow, ... (platform/math/Transcendental.h).")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources scanned: no call to the platform's transcendental functions")
