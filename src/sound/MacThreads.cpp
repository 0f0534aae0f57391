/*
 * Implements a recursive mutex and a restartable thread on top of pthreads. Run starts Execute on
 * a new thread, and Stop clears the running flag and joins, so Execute has to watch that flag to
 * end early.
 */
#include "sound/MacThreads.h"

CMutex::CMutex() {
    pthread_mutexattr_t attributes;
    int status = pthread_mutexattr_init(&attributes);
    if (status == 0) status = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    if (status == 0) status = pthread_mutex_init(&mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    if (status != 0) throw long(status);
}

CMutex::~CMutex() { pthread_mutex_destroy(&mutex); }

bool CMutex::Lock() { return pthread_mutex_lock(&mutex) == 0; }

int CMutex::Unlock() { return pthread_mutex_unlock(&mutex); }

CThread::CThread() : thread(), joinable(false), argument(nullptr), running(false) {}

CThread::~CThread() {
    // A derived class stops its thread before its own fields go; this is
    // the last guard: the thread never outlives the object.
    Stop();
}

int CThread::Run(void* arg) {
    // A thread that has finished but was not joined also counts here, so Stop must be called
    // before it can run again.
    if (running.load() || joinable) return 0;
    argument = arg;
    // Set before creation, because Execute may test the flag as soon as the thread starts.
    running = true;
    int status = pthread_create(&thread, nullptr, &CThread::ExecuteProc, this);
    if (status != 0) {
        running = false;
        return status;
    }
    joinable = true;
    return 0;
}

void* CThread::ExecuteProc(void* self) {
    CThread* t = static_cast<CThread*>(self);
    t->Execute(t->argument);
    t->running = false;
    return nullptr;
}

void CThread::Stop() {
    running = false;
    Join();
}

void CThread::Join() {
    if (!joinable) return;
    // A thread cannot join itself. It stays joinable, so a later Stop from another thread can
    // still collect it.
    if (pthread_equal(thread, pthread_self())) return;
    pthread_join(thread, nullptr);
    joinable = false;
}
