#pragma once

// What the processor the program runs on offers beyond the build's baseline.
namespace hexquill {

// Whether the processor runs SSSE3 code (always false off x86).
bool processorHasSsse3();

} // namespace hexquill
