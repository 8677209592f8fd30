// A library that loads but offers no sound output under the name the game looks for.
extern "C" __attribute__((visibility("default"))) int KalvorineSoundVersion() { return 1; }
