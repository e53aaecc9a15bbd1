// A discrete Fourier transform of real sequences whose length is a power of
// two, for the laws of sums of winnings: transform, work on the spectrum,
// transform back.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace kav34 {

class RealFft {
 public:
  // `size`: a power of two, at least 4. Plans are made once for each size
  // and kept (per thread).
  static const RealFft& Of(size_t size);
  explicit RealFft(size_t size);
  size_t Size() const { return size_; }
  // In place: the real sequence x of Size() values, packed two by two
  // ({x[0], x[1]}, {x[2], x[3]}, … in Size() / 2 + 1 values, the last
  // free), becomes its spectrum: bins 0 to Size() / 2, the others being
  // their conjugates. X[k] = sum of x[s] e^(-2 pi i k s / Size()).
  void Forward(std::vector<std::complex<double>>& packed) const;
  // In place, back: the spectrum's bins 0 to Size() / 2 become the real
  // sequence (the inverse of Forward, divided by Size()), packed.
  void Inverse(std::vector<std::complex<double>>& spectrum) const;
  // Forward and Inverse pass by pass, so that a long transform can be
  // spread over slices: pass 0 to Passes() - 1 in turn, each about a
  // Size() / 2 values' work.
  size_t Passes() const;
  void ForwardPass(std::vector<std::complex<double>>& packed, size_t pass) const;
  void InversePass(std::vector<std::complex<double>>& spectrum, size_t pass) const;
  // Value s of a packed sequence.
  static double& Sample(std::vector<std::complex<double>>& packed, size_t s) {
    return reinterpret_cast<double*>(packed.data())[s];
  }

 private:
  // The complex transform of half the size, in place: the bit reversal,
  // then the butterflies joining blocks of h (the inverse with conjugate
  // twiddles, not scaled).
  void Reverse(std::complex<double>* a) const;
  template <bool kInverse>
  void Butterflies(std::complex<double>* a, size_t h) const;
  size_t size_, half_;
  std::vector<std::complex<double>> twiddles_;  // e^(-2 pi i k / size_), k <= size_ / 2
  std::vector<unsigned> reversed_;              // bit reversal of indices below half_
};

}  // namespace kav34
