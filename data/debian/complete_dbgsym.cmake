# Run by CPack after it made the packages: completes the debug symbol package (.ddeb) that
# CPack's Debian generator writes, which lists its files in md5sums under the absolute paths
# of the build folder, names no source package and has no documentation folder. The package
# is rebuilt with its md5sums made anew from its files, "Source:" naming the main package, and
# /usr/share/doc/<package>-dbgsym a link to the main package's folder (its copyright and
# changelog), and its files not executable, as Debian's own debug symbol packages have them.
# CPack names the packages it made, still in its working folder, in CPACK_PACKAGE_FILES.
set(ddebs ${CPACK_PACKAGE_FILES})
list(FILTER ddebs INCLUDE REGEX "\\.ddeb$")
foreach(ddeb IN LISTS ddebs)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${ddeb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

  file(READ "${tree}/DEBIAN/control" control)
  if(NOT control MATCHES "\nPackage: ([^\n]+)-dbgsym\n")
    message(FATAL_ERROR "${ddeb} is not named <package>-dbgsym")
  endif()
  set(main "${CMAKE_MATCH_1}")
  if(NOT control MATCHES "\nSource: ")
    string(REPLACE "\nPackage: " "\nSource: ${main}\nPackage: " control "\n${control}")
    string(SUBSTRING "${control}" 1 -1 control)
  endif()
  file(WRITE "${tree}/DEBIAN/control" "${control}")

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/usr/*")
  list(SORT files)
  set(sums "")
  foreach(f IN LISTS files)
    if(NOT IS_SYMLINK "${tree}/${f}")
      # Debug information is read, never run.
      file(CHMOD "${tree}/${f}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      file(MD5 "${tree}/${f}" sum)
      string(APPEND sums "${sum}  ${f}\n")
    endif()
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")

  file(MAKE_DIRECTORY "${tree}/usr/share/doc")
  file(CREATE_LINK "${main}" "${tree}/usr/share/doc/${main}-dbgsym" SYMBOLIC)

  file(REMOVE "${ddeb}")
  execute_process(COMMAND dpkg-deb --root-owner-group -b "${tree}" "${ddeb}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
