#include "vex/platform/machine/headless_machine.h"

#include <cstdio>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

HeadlessMachine::HeadlessMachine(const MachineOptions& opts, Script* script) : Machine(opts) {
  script_ = script;
}

void HeadlessMachine::step(uint64_t us) {
  now_ += us;
  if (now_ > kHeadlessTimeLimitUs) {
    std::fprintf(stderr, "vex: headless run passed one hour of virtual time; stopping\n");
    quit(3);
  }
  pump_input();
}

void HeadlessMachine::wait_us(uint64_t us) {
  // Step in whole milliseconds so that script commands and key repeats land on time.
  WaitScope scope(*this);
  pump_input();
  while (us >= 1000) {
    step(1000);
    us -= 1000;
  }
  if (us) step(us);
}

// Commands and repeats due now are delivered before the pass's millisecond goes by.
void HeadlessMachine::idle() { wait_us(1000); }

void HeadlessMachine::quit(int status) {
  if (throw_on_quit) throw MachineQuit{status};
  Machine::quit(status);
}

}  // namespace vex
