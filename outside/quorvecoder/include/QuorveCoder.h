// The coder library, loaded by name ("QuorveCoder") from the program folder.
// Encoder turns a text into a web-safe text under a key; Decoder reverses it.
// Both write a zero-terminated result into out and return its length, or -1
// when an argument is null, the key is empty or out is too small.
#pragma once

#ifndef QUORVE_API
#define QUORVE_API __attribute__((visibility("default")))
#endif

extern "C" {
QUORVE_API int Encoder(const char* text, const char* key, char* out, int outSize);
QUORVE_API int Decoder(const char* text, const char* key, char* out, int outSize);
}
