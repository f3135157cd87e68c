// Loaded by name in the loader tests.
extern "C" int TestLibAnswer(int x) {
    return x * 2 + 1;
}
