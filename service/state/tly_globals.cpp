/*
 * Gives each thread its own state; the references end with that thread.
 */
#include "tly_globals.h"

namespace service {

TlyGlobals& Globals() {
  thread_local TlyGlobals globals;
  return globals;
}

LocaliseState& Localise() {
  thread_local LocaliseState state;
  return state;
}

}  // namespace service
