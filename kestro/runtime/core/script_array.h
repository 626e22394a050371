#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "kestro/runtime/core/runtime_error.h"
#include "kestro/runtime/core/script_number.h"

namespace kestro {

// A script record: a plain aggregate whose fields are all ScriptNumbers.
template <typename Record>
concept ScriptRecordType = std::is_aggregate_v<Record> && std::is_trivially_copyable_v<Record> &&
                               sizeof(Record) %
                               sizeof(ScriptNumber) ==
                           0;

// An array of up to four dimensions, first index running fastest. Element
// is what is stored, kBlock the step in which capacity is reserved and
// kInline the number of elements kept inside the array itself, so that small
// arrays need no allocation. Sizing always resets every element to zero.
template <typename Element, std::uint32_t kBlock, std::uint32_t kInline>
class BasicScriptArray {
 public:
  BasicScriptArray() = default;
  // storage_ may point into the array itself.
  BasicScriptArray(const BasicScriptArray&) = delete;
  BasicScriptArray& operator=(const BasicScriptArray&) = delete;

  // The script's dimension statement; missing sizes are 0. Storage is
  // replaced only when it is too small (or the first size is below 1), so
  // sizing down keeps it. Raises kArrayStorageError when storage cannot be
  // had.
  void dimension(ScriptNumber s0, ScriptNumber s1 = 0, ScriptNumber s2 = 0, ScriptNumber s3 = 0) {
    const bool sized = s0 >= 1;
    const std::uint32_t total = sized ? element_total(s0, s1, s2, s3) : 0;
    const std::uint32_t needed = total / kBlock * kBlock + kBlock;
    if (!sized || needed > capacity_) replace_storage(needed);
    std::fill_n(storage_, capacity_, Element{});
    record_shape(sized ? to_int32(s0) : 0, to_int32(s1), to_int32(s2), to_int32(s3));
  }

  // Raises kArrayNotSizedError before the first sizing and kArrayIndexError
  // for an index that is negative or beyond its dimension.
  Element& at(ScriptNumber i0, ScriptNumber i1, ScriptNumber i2 = 0, ScriptNumber i3 = 0) {
    return storage_[offset(i0, i1, i2, i3)];
  }
  const Element& at(ScriptNumber i0, ScriptNumber i1, ScriptNumber i2 = 0,
                    ScriptNumber i3 = 0) const {
    return storage_[offset(i0, i1, i2, i3)];
  }
  // The same with one index, the others 0: the scripts' most frequent
  // access, checked against the first dimension alone.
  Element& at(ScriptNumber i0) { return storage_[offset(i0)]; }
  const Element& at(ScriptNumber i0) const { return storage_[offset(i0)]; }

  // Size of dimension k (0 ... 3); any other k, or an array never sized, gives 0.
  ScriptNumber size(ScriptNumber k) const {
    const std::int32_t dimension = to_int32(k);
    if (dimension < 0 || dimension >= kMaxDimensions) return 0;
    return sizes_[static_cast<std::size_t>(dimension)];
  }

  // 4 if the fourth size is not 0, else 3 if the third is not, and so on.
  int dimension_count() const { return dimension_count_; }
  std::uint32_t capacity() const { return capacity_; }

 private:
  static constexpr int kMaxDimensions = 4;
  // Bounds storage well below anything the machine could hold, so that an
  // absurd size raises kArrayStorageError instead of exhausting memory.
  static constexpr std::uint64_t kMaxStorageBytes = std::uint64_t{256} << 20;
  static constexpr std::uint32_t kMaxTotal =
      static_cast<std::uint32_t>(kMaxStorageBytes / sizeof(Element) - kBlock);

  // s0 × max(s1, 1) × max(s2, 1) × max(s3, 1), truncated, for s0 >= 1.
  static std::uint32_t element_total(ScriptNumber s0, ScriptNumber s1, ScriptNumber s2,
                                     ScriptNumber s3) {
    const ScriptNumber total =
        std::trunc(s0 * std::max(s1, 1.0) * std::max(s2, 1.0) * std::max(s3, 1.0));
    // Also catches NaN and infinity.
    if (!(total <= kMaxTotal)) raise_runtime_error(kArrayStorageError);
    return static_cast<std::uint32_t>(total);
  }

  void replace_storage(std::uint32_t capacity) {
    if (capacity <= kInline) {
      heap_.reset();
      storage_ = inline_.data();
    } else {
      Element* fresh = new (std::nothrow) Element[capacity];
      if (fresh == nullptr) raise_runtime_error(kArrayStorageError);
      heap_.reset(fresh);
      storage_ = fresh;
    }
    capacity_ = capacity;
  }

  void record_shape(std::int32_t d0, std::int32_t d1, std::int32_t d2, std::int32_t d3) {
    sizes_ = {d0, d1, d2, d3};
    dimension_count_ = d3 != 0 ? 4 : d2 != 0 ? 3 : d1 != 0 ? 2 : 1;
    // A negative size makes every access fail, so it counts as 0 here; the
    // product of the others is bounded by the element total.
    std::int64_t stride = 1;
    for (int k = 0; k < kMaxDimensions; ++k) {
      strides_[static_cast<std::size_t>(k)] = stride;
      stride *= std::max(sizes_[static_cast<std::size_t>(k)], 0);
    }
  }

  // A sized array's first size is at least 1 and never more than its
  // capacity, so this index needs no other check.
  std::size_t offset(ScriptNumber i0) const {
    if (sizes_[0] == 0) raise_runtime_error(kArrayNotSizedError);
    const std::int32_t index = to_int32(i0);
    if (index < 0 || index >= sizes_[0]) raise_runtime_error(kArrayIndexError);
    return static_cast<std::size_t>(index);
  }

  std::size_t offset(ScriptNumber i0, ScriptNumber i1, ScriptNumber i2, ScriptNumber i3) const {
    if (sizes_[0] == 0) raise_runtime_error(kArrayNotSizedError);
    const std::array<std::int32_t, kMaxDimensions> index = {to_int32(i0), to_int32(i1),
                                                            to_int32(i2), to_int32(i3)};
    std::int64_t position = 0;
    for (std::size_t k = 0; k < index.size(); ++k) {
      const bool beyond = sizes_[k] != 0 && index[k] >= sizes_[k];
      if (index[k] < 0 || beyond) raise_runtime_error(kArrayIndexError);
      position += index[k] * strides_[k];
    }
    // Dimensions that were not given are not checked above; an index there
    // must still land inside the storage.
    if (position >= capacity_) raise_runtime_error(kArrayIndexError);
    return static_cast<std::size_t>(position);
  }

  Element* storage_ = nullptr;
  std::unique_ptr<Element[]> heap_;
  [[no_unique_address]] std::array<Element, kInline> inline_{};
  std::uint32_t capacity_ = 0;
  std::array<std::int32_t, kMaxDimensions> sizes_{};
  std::array<std::int64_t, kMaxDimensions> strides_{};
  int dimension_count_ = 0;
};

// Numbers: capacity in blocks of 8, the first 16 elements inline.
using ScriptArray = BasicScriptArray<ScriptNumber, 8, 16>;

// Records: capacity in blocks of 64 records, always allocated.
template <ScriptRecordType Record>
using ScriptRecordArray = BasicScriptArray<Record, 64, 0>;

}  // namespace kestro
