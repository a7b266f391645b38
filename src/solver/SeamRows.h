#pragma once

#include <vector>

namespace tesk::solver {

// Per-seam element rows, 1-based: seam 1..2, places 0..n+1 (element i at place i; places 0 and
// n+1 carry boundary values where a row needs them). One block per table; allocation failure
// throws std::bad_alloc, which the model turns into its allocation code.
template <typename T>
class SeamRows {
 public:
  void Allocate(int elements) {
    stride_ = static_cast<size_t>(elements) + 2;
    data_.assign(2 * stride_, T{});
  }
  void Release() {
    std::vector<T>().swap(data_);
    stride_ = 0;
  }
  bool IsAllocated() const { return !data_.empty(); }
  // Row of seam 1 or 2; row[i] is place i.
  T* operator[](int seam) { return data_.data() + (seam - 1) * stride_; }
  const T* operator[](int seam) const { return data_.data() + (seam - 1) * stride_; }

 private:
  std::vector<T> data_;
  size_t stride_ = 0;
};

}  // namespace tesk::solver
