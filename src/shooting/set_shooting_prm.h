// KvxSetShootingPrm: a ShootingPrm record becomes the value column of the
// shooting table and the texts of its text rows.
#pragma once

#include "kvpropst.h"

namespace kvx {

// A null record leaves every row without value.
void SetShootingPrm(const ShootingPrm *record);

} // namespace kvx
