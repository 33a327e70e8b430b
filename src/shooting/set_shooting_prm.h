// KvxSetShootingPrm: a ShootingPrm record becomes the value column of the
// shooting table and the texts of its text rows.
#pragma once

#include "kvpropst.h"
#include "shooting/shooting_table.h"

namespace kvx {

// Writes the table's state for `record`; a null record leaves every row
// without value.
void SetShootingPrm(ShootingTableState &state, const ShootingPrm *record);

} // namespace kvx
