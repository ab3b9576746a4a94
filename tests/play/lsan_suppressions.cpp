// fontconfig keeps its caches for the life of the process on purpose; the
// leak checker would otherwise fail every run that draws text, and every
// child of a death test that ends the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
