// settings_writer FILE [SECTION KEY VALUE]...
// Puts each triple into the program's settings store opened on FILE and
// ends; the store is written by the flush that runs at process exit.
#include <cstdio>

#include "kestro/runtime/core/settings_store.h"

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: settings_writer FILE [SECTION KEY VALUE]...\n");
    return 2;
  }
  kestro::settings_open(argv[1]);
  for (int i = 2; i < argc; i += 3) kestro::settings_put(argv[i], argv[i + 1], argv[i + 2]);
  return 0;
}
