// Board driver entry points, looked up by name by the arcade library.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define AC_API __attribute__((visibility("default")))

// Opens the board; the value selects nothing on the simulated board.
AC_API int Initial_ArcadeDevice(int value);
// Current byte of a port in the low 8 bits; 0 for an unknown port.
AC_API int ReadArcadePort(int port);
// Sets an output port (70 to 73) to a byte; other ports are ignored.
AC_API void WriteArcadePort(int port, int value);
// Latches the input ports for the two reads that follow.
AC_API int ScanArcadeKey(void);
// Six bytes, input ports A to F: the buttons held down.
AC_API void GetArcadeInPutDown(unsigned char* ports);
// Six bytes, input ports A to F: the buttons pressed since the last call.
AC_API void GetArcadeInPutPause(unsigned char* ports);
// Number of queued input events.
AC_API void GetArcadeInterruptCounter(int device, int* count);
// Takes one queued event; leaves the outputs untouched when none is queued.
AC_API void GetArcadeInterruptBuffer(int device, int* type, unsigned char* data, int* count);
AC_API void CloseArcadeInterruptBuffer(void);

#ifdef __cplusplus
}
#endif
