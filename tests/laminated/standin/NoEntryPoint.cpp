// A library without the solver's entry point.
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 0; }
