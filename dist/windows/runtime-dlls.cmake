# Run at install time (dist/windows/CMakeLists.txt sets program, plugin_files,
# dll_folders, objdump and strip): puts beside the program every DLL that it and its
# plugins load, directly or through one another, that is found in dll_folders (Qt's, the
# compiler's runtime); a DLL found nowhere there is Windows' own. Then strips them all.
#
# file(GET_RUNTIME_DEPENDENCIES) reads the PE imports from Linux, but it lowers the names
# it reads (Windows ignores their case) and then looks for the files by those names, which
# on Linux finds Qt6Core.dll under no name. So each name it leaves unresolved is looked
# for here without regard to case, and what that finds is read again for what it loads.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${objdump}")

foreach(folder IN LISTS dll_folders)
  file(GLOB dlls "${folder}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    if(NOT DEFINED "found_${lower}")
      set("found_${lower}" "${dll}")
    endif()
  endforeach()
endforeach()

set(libraries)
while(TRUE)
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${program}"
    MODULES ${plugin_files}
    LIBRARIES ${libraries}
    DIRECTORIES ${dll_folders}
    RESOLVED_DEPENDENCIES_VAR shipped
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    # Windows' API sets are names, not files.
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-")
  set(more FALSE)
  set(windows_own)
  foreach(name IN LISTS unresolved)
    string(TOLOWER "${name}" lower)
    if(DEFINED "found_${lower}")
      if(NOT "${found_${lower}}" IN_LIST libraries)
        list(APPEND libraries "${found_${lower}}")
        set(more TRUE)
      endif()
    else()
      list(APPEND windows_own "${name}")
    endif()
  endforeach()
  if(NOT more)
    break()
  endif()
endwhile()

if(NOT libraries)
  # At least Qt's DLLs come from dll_folders: none found means a broken search, not a
  # program that needs none.
  message(FATAL_ERROR "None of the DLLs that ${program} loads was found in ${dll_folders}.")
endif()
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
list(APPEND shipped ${libraries})
list(REMOVE_DUPLICATES shipped)
list(SORT shipped)
foreach(dll IN LISTS shipped)
  # The compiler's runtime DLLs are links in Debian: the file itself goes.
  get_filename_component(name "${dll}" NAME)
  file(REAL_PATH "${dll}" real)
  file(COPY_FILE "${real}" "${destination}/${name}")
  message(STATUS "Shipped beside the program: ${name} (${real})")
endforeach()
list(JOIN windows_own " " windows_own)
message(STATUS "Windows' own DLLs loaded: ${windows_own}")
# Without their symbol tables (Debian's runtime DLLs keep theirs: libstdc++ alone is 23 MB).
file(GLOB_RECURSE binaries "${destination}/*.dll" "${destination}/*.exe")
execute_process(COMMAND "${strip}" --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)
cmake_policy(POP)
