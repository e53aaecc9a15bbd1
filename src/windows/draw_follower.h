// What a window implements to follow the draws stored.
#pragma once

#include "core/state.h"

namespace kav34 {

// A window that shows figures of the history follows the draws stored: the
// registry (Windows) tells every loaded window that is one, once per batch,
// after the purchase ledger has checked the batch's draws
// (Windows::Book().LastCheck()).
class DrawFollower {
 public:
  virtual ~DrawFollower() = default;
  virtual void DrawStored(const StoredDraws& stored) = 0;
};

}  // namespace kav34
