/*
 * Detaches the thread at once, because destroying a joinable std::thread ends the program.
 */
#include "ui/background_tasks.h"

#include <thread>

namespace velto {

void StartDetachedThread(std::function<void()> work)
{
    std::thread(std::move(work)).detach();
}

}  // namespace velto
