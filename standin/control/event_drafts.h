// The event structures a test is filling, by draft id, before it posts them.
#pragma once

namespace standin::control {

// Forgets every draft not yet posted.
void forgetDrafts();

}  // namespace standin::control
