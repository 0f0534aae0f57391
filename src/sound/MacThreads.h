// Small POSIX thread and lock classes of the sound system: a recursive mutex,
// a thread with a running flag, and scope locks for both.
#pragma once

#include <pthread.h>

#include <atomic>

// A recursive POSIX mutex. Construction throws the failing status (long).
class CMutex {
public:
    CMutex();
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    bool Lock();    // true when locked
    int Unlock();   // the unlock result
    pthread_mutex_t* Native() { return &mutex; }

private:
    pthread_mutex_t mutex;
};

// Locks for the scope; unlocks only what it did lock.
class StMutexLock {
public:
    explicit StMutexLock(CMutex& m) : mutex(m), locked(m.Lock()) {}
    ~StMutexLock() {
        if (locked) mutex.Unlock();
    }
    bool IsLocked() const { return locked; }

private:
    CMutex& mutex;
    bool locked;
};

// A thread running Execute() until its running flag drops.
class CThread {
public:
    CThread();
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    virtual void Execute(void* argument) = 0;

    // Starts the thread; 0 and nothing done when it is running already;
    // otherwise the creation result (0 on success).
    int Run(void* argument = nullptr);
    // Drops the running flag and waits for Execute to return (no wait when
    // called on the thread itself).
    void Stop();
    bool IsRunning() const { return running.load(); }
    CMutex& Mutex() { return mutex; }

private:
    static void* ExecuteProc(void* self);
    void Join();

    pthread_t thread;
    bool joinable;
    void* argument;
    CMutex mutex;
    std::atomic<bool> running;
};

class StThreadLock {
public:
    explicit StThreadLock(CThread* t) : thread(t), locked(t && t->Mutex().Lock()) {}
    ~StThreadLock() {
        if (locked) thread->Mutex().Unlock();
    }
    bool IsLocked() const { return locked; }

private:
    CThread* thread;
    bool locked;
};
