#include "solver/SeamKernels.h"

#include <cmath>

namespace tesk::solver {

namespace {
constexpr double kPi = 3.141592653589793;
}

double MultiSeamStressKernel(double delta, double a, double z, const LaminatedRock& rock) {
  const double k = rock.modulus * a / (8.0 * std::sqrt(kPi * rock.lambda * std::pow(z, 3)));
  const double d2 = std::pow(delta, 2);
  return k * (d2 / (2.0 * rock.lambda * z) - 1.0) * std::exp(-d2 / (4.0 * rock.lambda * z));
}

double RemoteDisplacementKernel(double delta, double a, double depthDifference,
                                const LaminatedRock& rock) {
  const double dz = std::fabs(depthDifference);
  const double k = a / (4.0 * std::sqrt(kPi * rock.lambda * dz));
  // A deeper source seam pulls the seam above it down: the induced displacement changes sign.
  const double s = depthDifference > 0 ? -1.0 : 1.0;
  return s * k * std::exp(-std::pow(delta, 2) / (4.0 * rock.lambda * dz));
}

// Wider vectors where the processor has them; the sums are the same either way.
__attribute__((target_clones("avx2", "default"))) void MultiSeamStress(const double* source, int n,
                                                                       double a, double* target,
                                                                       double z,
                                                                       const LaminatedRock& rock,
                                                                       double* scratch) {
  // table[m] holds the kernel at signed distance (m - (n - 1)) elements, m = 0..2n-2.
  double* table = scratch;
  const int mid = n - 1;
  for (int m = 0; m < n; ++m) {
    const double g = MultiSeamStressKernel(m * a, a, z, rock);
    table[mid + m] = g;
    table[mid - m] = g;
  }
  double* __restrict row = target + 1;
  for (int k = 1; k <= n; ++k) {
    const double dk = source[k];
    const double* __restrict g = table + mid - (k - 1);  // g[j - 1]: kernel at distance j - k
    for (int j = 0; j < n; ++j) row[j] += dk * g[j];
  }
}

__attribute__((target_clones("avx2", "default"))) void RemoteDisplacement(
    const double* source, int n, double a, double* target, double depthDifference,
    const LaminatedRock& rock, double* scratch) {
  // table[m] holds the kernel at signed distance (m - n) elements, m = 0..2n.
  double* table = scratch;
  for (int m = 0; m <= n; ++m) {
    const double g = RemoteDisplacementKernel(m * a, a, depthDifference, rock);
    table[n + m] = g;
    table[n - m] = g;
  }
  const int places = n + 2;  // targets 0..n+1
  double* __restrict row = target;
  for (int k = 1; k <= n; ++k) {
    const double dk = source[k];
    const double* __restrict g = table + n - k;  // g[j] is the kernel at distance j - k
    for (int j = 0; j < places; ++j) row[j] += dk * g[j];
  }
}

}  // namespace tesk::solver
