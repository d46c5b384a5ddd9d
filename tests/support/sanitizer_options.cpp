// AddressSanitizer's defaults for the test programs.
//
// GCC 12's leak checker guesses the size of the dynamic thread-local blocks
// of libraries loaded at run time (Qt's plugins) from the heap around them;
// on glibc 2.36 that guess can send its tracer into a crash at exit,
// depending only on where the heap happens to lie. Without intercepting
// __tls_get_addr those blocks are ordinary heap blocks to it, still
// checked for leaks.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
