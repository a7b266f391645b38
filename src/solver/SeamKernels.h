#pragma once

// Closed-form seam-interaction kernels of the laminated overburden. Both depend only on the
// horizontal distance between two elements, so each is evaluated once per distance into a
// table and the exchange is a sum of displacement times table value. For every target element
// the contributions are added in source order 1..n, so the result does not depend on how the
// work is arranged.
namespace tesk::solver {

struct LaminatedRock {
  double modulus = 0;  // rock mass modulus of elasticity
  double lambda = 0;   // lamination length scale, same length unit as the rows
};

// Scratch doubles the kernels need for n elements.
inline long KernelScratchSize(int n) { return 2L * n + 1; }

// Adds to target[1..n] the vertical stress induced by the closures source[1..n] of a seam at
// vertical distance z > 0 (elements of width a, centres at (k - 0.5) a).
void MultiSeamStress(const double* source, int n, double a, double* target, double z,
                     const LaminatedRock& rock, double* scratch);

// Adds to target[0..n+1] the displacement induced by the closures source[1..n]; depthDifference
// is the source seam's depth minus the target seam's (nonzero).
void RemoteDisplacement(const double* source, int n, double a, double* target,
                        double depthDifference, const LaminatedRock& rock, double* scratch);

// Kernel values at centre distance delta, as the tables hold them (used by the tables and by
// anyone checking them pair by pair).
double MultiSeamStressKernel(double delta, double a, double z, const LaminatedRock& rock);
double RemoteDisplacementKernel(double delta, double a, double depthDifference,
                                const LaminatedRock& rock);

}  // namespace tesk::solver
