// Exporting a library's entry points to callers in any language.
#pragma once

#define KAVNOR_EXPORT extern "C" __attribute__((visibility("default")))

// ELF has no ordinals, so each entry point has a second name, ORDINAL_<n>.
#define KAVNOR_ORDINAL(number, name) KAVNOR_EXPORT decltype(name) ORDINAL_##number __attribute__((alias(#name)))
