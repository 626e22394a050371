# The ready-to-run game folder: the program, its archive of pictures
# (kestro.sbx, members named "grafica/...") and the runtime's start-up font
# (smalfont.bmp), which is moved out of the drawn content before packing.
set(kestro_content_dir ${CMAKE_BINARY_DIR}/content)
set(kestro_game_dir ${CMAKE_BINARY_DIR}/games/kestro)

add_custom_command(
  OUTPUT ${kestro_game_dir}/kestro.sbx ${kestro_game_dir}/smalfont.bmp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${kestro_content_dir}
  COMMAND kestro_content ${kestro_content_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kestro_game_dir}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${kestro_game_dir}/kestro.sbx
  COMMAND ${CMAKE_COMMAND} -E rename ${kestro_content_dir}/smalfont.bmp
          ${kestro_game_dir}/smalfont.bmp
  COMMAND sbx create ${kestro_game_dir}/kestro.sbx ${kestro_content_dir}
  DEPENDS kestro_content sbx
  COMMENT "Drawing kestro's pictures and packing kestro.sbx"
  VERBATIM)
add_custom_target(kestro_game_folder DEPENDS ${kestro_game_dir}/kestro.sbx
                                             ${kestro_game_dir}/smalfont.bmp)

set_target_properties(kestro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${kestro_game_dir})
add_dependencies(kestro kestro_game_folder)
