/*
 * Registers Probe so its label and Ping can be found by name.
 */
#include "probe.h"

#include "platform/core/registry.h"

namespace core_test {

REGISTER_CLASS(Probe) {
    c.field("label", &Probe::label).op("Ping", &Probe::Ping);
}

}  // namespace core_test
