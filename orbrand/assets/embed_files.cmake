# cmake -DDIRECTORY=... -DOUTPUT=... -P embed_files.cmake
#
# Writes a C++ source that compiles every file of DIRECTORY into the
# program: the assembler copies each file's bytes in with .incbin (fast,
# however large the files), and a table gives each block's name and size,
# ordered by name.
file(GLOB names RELATIVE ${DIRECTORY} ${DIRECTORY}/*)
list(SORT names)
list(LENGTH names count)

set(assembly "")
set(declarations "")
set(entries "")
set(index 0)
foreach(name IN LISTS names)
  file(SIZE ${DIRECTORY}/${name} size)
  set(symbol orbrand_builtin_${index})
  string(APPEND assembly "  .balign 16\n${symbol}:\n  .incbin \"${DIRECTORY}/${name}\"\n")
  string(APPEND declarations
         "extern \"C\" [[gnu::visibility(\"hidden\")]] const std::uint8_t ${symbol}[];\n")
  string(APPEND entries "    {\"${name}\", {${symbol}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT} "// Generated at build time from ${DIRECTORY}; do not edit.
#include <array>
#include <cstdint>

#include \"orbrand/assets/builtin_files.h\"

asm(R\"(
  .pushsection .rodata
${assembly}  .popsection
)\");

${declarations}
namespace orbrand::assets {

std::span<const BuiltinFile> builtin_files() {
  static constexpr std::array<BuiltinFile, ${count}> files = {{
${entries}  }};
  return files;
}

}  // namespace orbrand::assets
")
