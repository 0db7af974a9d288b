// Clang's thread-safety analysis: which lock guards which state, and which functions need it held.
// Every clang build checks these (-Wthread-safety, an error there); other compilers see nothing.
#pragma once

#if defined(__clang__)
#define NIMBREL_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define NIMBREL_THREAD_ANNOTATION(x)
#endif

// A type whose objects are locks.
#define CAPABILITY(name) NIMBREL_THREAD_ANNOTATION(capability(name))
// A holder that takes a lock as it is built and lets it go as it is destroyed.
#define SCOPED_CAPABILITY NIMBREL_THREAD_ANNOTATION(scoped_lockable)
// State read or written only while the lock is held.
#define GUARDED_BY(lock) NIMBREL_THREAD_ANNOTATION(guarded_by(lock))
// A function the caller calls with the lock held.
#define REQUIRES(...) NIMBREL_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// A function the caller must not call with the lock held (it takes the lock itself).
#define EXCLUDES(...) NIMBREL_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// A function that returns with the lock held, which it did not hold before.
#define ACQUIRE(...) NIMBREL_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
// A function that returns with the lock no longer held.
#define RELEASE(...) NIMBREL_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
