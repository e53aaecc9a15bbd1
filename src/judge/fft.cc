#include "judge/fft.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

namespace kav34 {

using Complex = std::complex<double>;

namespace {
// a * b written out: std::complex's product checks for infinities, which
// these finite values never need.
inline Complex Times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
}  // namespace

const RealFft& RealFft::Of(size_t size) {
  thread_local std::map<size_t, std::unique_ptr<RealFft>> plans;
  std::unique_ptr<RealFft>& plan = plans[size];
  if (!plan) plan = std::make_unique<RealFft>(size);
  return *plan;
}

RealFft::RealFft(size_t size) : size_(size), half_(size / 2), twiddles_(size / 2 + 1) {
  // An eighth of the circle computed, the rest reflected from it:
  // w(quarter - k) = (-im, -re) of w(k), w(half - k) = (-re, im).
  const size_t quarter = size_ / 4, eighth = size_ / 8;
  for (size_t k = 0; k <= half_; ++k) {
    if (k <= eighth || size_ < 16) {
      const double angle =
          -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size_);
      twiddles_[k] = {std::cos(angle), std::sin(angle)};
    } else if (k <= quarter) {
      const Complex w = twiddles_[quarter - k];
      twiddles_[k] = {-w.imag(), -w.real()};
    } else {
      const Complex w = twiddles_[half_ - k];
      twiddles_[k] = {-w.real(), w.imag()};
    }
  }
  reversed_.assign(half_, 0);
  for (size_t i = 1, bit = half_ >> 1; i < half_; ++i) {
    // Counting in reverse: the next reversed index from the last.
    size_t r = reversed_[i - 1], b = bit;
    for (; r & b; b >>= 1) r ^= b;
    reversed_[i] = static_cast<unsigned>(r | b);
  }
}

size_t RealFft::Passes() const {
  size_t passes = 2;
  for (size_t h = 1; h < half_; h <<= 1) ++passes;
  return passes;
}

template <bool kInverse>
void RealFft::Butterflies(Complex* a, size_t h) const {
  const size_t n = half_;
  // e^(-pi i j / h) = twiddles_[j size_ / (2 h)].
  const size_t stride = size_ / (2 * h);
  for (size_t i = 0; i < n; i += 2 * h) {
    Complex* lo = a + i;
    Complex* hi = lo + h;
    for (size_t j = 0; j < h; ++j) {
      const Complex w = twiddles_[j * stride];
      const double wr = w.real(), wi = kInverse ? -w.imag() : w.imag();
      const double vr = hi[j].real() * wr - hi[j].imag() * wi;
      const double vi = hi[j].real() * wi + hi[j].imag() * wr;
      const double ur = lo[j].real(), ui = lo[j].imag();
      lo[j] = {ur + vr, ui + vi};
      hi[j] = {ur - vr, ui - vi};
    }
  }
}

void RealFft::Reverse(Complex* a) const {
  for (size_t i = 0; i < half_; ++i) {
    if (i < reversed_[i]) std::swap(a[i], a[reversed_[i]]);
  }
}

void RealFft::ForwardPass(std::vector<Complex>& spectrum, size_t pass) const {
  const size_t last = Passes() - 1;
  if (pass == 0) {
    // The even samples as real parts, the odd ones as imaginary parts: the
    // half-size transform gives both (E + i O), untangled bin by bin.
    spectrum.resize(half_ + 1);
    Reverse(spectrum.data());
  } else if (pass < last) {
    Butterflies<false>(spectrum.data(), size_t{1} << (pass - 1));
  } else {
    const Complex z0 = spectrum[0];
    spectrum[0] = {z0.real() + z0.imag(), 0};
    spectrum[half_] = {z0.real() - z0.imag(), 0};
    for (size_t k = 1; k <= half_ / 2; ++k) {
      const size_t l = half_ - k;
      const Complex a = spectrum[k], b = std::conj(spectrum[l]);
      const Complex even = (a + b) * 0.5;
      const Complex odd = Times(a - b, Complex(0, -0.5));
      const Complex wk = Times(twiddles_[k], odd);
      spectrum[k] = even + wk;
      // Bin l from the same two values: its even part is even's conjugate,
      // its odd part odd's, and its twiddle -conj(twiddles_[k]).
      spectrum[l] = std::conj(even - wk);
    }
  }
}

void RealFft::InversePass(std::vector<Complex>& spectrum, size_t pass) const {
  const size_t last = Passes() - 1;
  if (pass == 0) {
    // Each pair of bins k, half_ - k gives E + i O at both.
    auto tangled = [&](size_t k, Complex a, Complex b) {
      const Complex even = (a + std::conj(b)) * 0.5;
      const Complex odd = Times((a - std::conj(b)) * 0.5, std::conj(twiddles_[k]));
      return Complex(even.real() - odd.imag(), even.imag() + odd.real());
    };
    for (size_t k = 0; k <= half_ / 2; ++k) {
      const size_t l = half_ - k;
      const Complex a = spectrum[k], b = spectrum[l];
      spectrum[k] = tangled(k, a, b);
      if (l < half_ && l != k) spectrum[l] = tangled(l, b, a);
    }
    Reverse(spectrum.data());
  } else if (pass < last) {
    Butterflies<true>(spectrum.data(), size_t{1} << (pass - 1));
  } else {
    const double scale = 1.0 / static_cast<double>(half_);
    for (size_t m = 0; m < half_; ++m) spectrum[m] *= scale;
    spectrum[half_] = 0;
  }
}

void RealFft::Forward(std::vector<Complex>& spectrum) const {
  for (size_t pass = 0; pass < Passes(); ++pass) ForwardPass(spectrum, pass);
}

void RealFft::Inverse(std::vector<Complex>& spectrum) const {
  for (size_t pass = 0; pass < Passes(); ++pass) InversePass(spectrum, pass);
}

}  // namespace kav34
