#include "kestro/runtime/core/input_device.h"

#include <cstdio>

#include "kestro/runtime/platform/platform.h"

namespace kestro {

void InputDevice::open() {
  button_word_ = 0;
  // On the desktop the button device is the host's controls.
  open_ = platform::attached_host() != nullptr;
  if (!open_) std::printf("GPIO OPEN FAIL\n");
}

void InputDevice::poll() {
  button_word_ = 0;
  if (!open_) {
    std::printf("GPIO READ ERROR\n");
    return;
  }
  button_word_ = platform::read_buttons();
}

void InputDevice::close() {
  open_ = false;
}

}  // namespace kestro
