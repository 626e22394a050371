#pragma once

#include <algorithm>
#include <cstdint>

namespace orbrand {

// The row of a game-data table with the given id, or nullptr.
template <typename Table>
const typename Table::value_type* find_by_id(const Table& table, std::uint32_t id) {
  const auto found =
      std::find_if(table.begin(), table.end(), [id](const auto& row) { return row.id == id; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace orbrand
