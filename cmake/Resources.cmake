# Embeds a program's window descriptions, pictures and icons into its executable.
# add_embedded_resources(target xml_file) compiles the GResource bundle next to the xml
# and adds the generated C source to the target; the bundle registers itself at start-up.
function(add_embedded_resources target xml)
  get_filename_component(xml_abs ${xml} ABSOLUTE)
  get_filename_component(src_dir ${xml_abs} DIRECTORY)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.c)
  execute_process(
    COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${src_dir} --generate-dependencies ${xml_abs}
    OUTPUT_VARIABLE deps OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" deps "${deps}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${src_dir} --generate-source
            --c-name ${target}_resources --target=${out} ${xml_abs}
    DEPENDS ${xml_abs} ${deps}
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
