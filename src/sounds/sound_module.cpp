// The BorritSounds module: the built-in ambient loops as Qt resources. The
// code that rcc generates registers them when App loads the module; there is
// nothing else in it.
