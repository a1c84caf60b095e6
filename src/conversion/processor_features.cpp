/*
 * Answers, once per run, whether this processor can run SSSE3 code.
 */
#include "conversion/processor_features.h"

namespace hexquill {

bool processorHasSsse3()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

} // namespace hexquill
