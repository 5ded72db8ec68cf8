#include "files/batched_first_reads.h"

#include <liburing.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace velto {

namespace {

constexpr auto kBlockBytes = static_cast<std::size_t>(FirstBlock::kLargest);
// Per file at most the close of what the slot held from the batch before, a stat, an open, an
// advice and a read.
constexpr unsigned kStepsPerFile = 5;

// A request's user data: the file's index in the batch and the step.
enum Step : std::uint64_t { Close, Status, Open, Advise, Read };
std::uint64_t UserData(std::size_t index, Step step)
{
    return index * kStepsPerFile + step;
}

bool RefusedByEnvironment()
{
    static const bool refused = [] {
        const char* value = std::getenv("VELTO_NO_IO_URING");
        return value != nullptr && *value != '\0';
    }();
    return refused;
}

// The ring's next completion, waited for through any signal; none when the wait fails for
// another reason, after which the ring says nothing more that can be trusted.
io_uring_cqe* NextCompletion(io_uring* ring)
{
    io_uring_cqe* completion = nullptr;
    int waited = io_uring_wait_cqe(ring, &completion);
    while (waited == -EINTR)
        waited = io_uring_wait_cqe(ring, &completion);
    return waited < 0 ? nullptr : completion;
}

}  // namespace

struct BatchedFirstReads::Ring {
    io_uring ring{};
    bool set = false;  // only a ring that was set up is torn down: its descriptor is its own
    ~Ring()
    {
        if (set)
            io_uring_queue_exit(&ring);
    }
};

BatchedFirstReads::BatchedFirstReads(IoUringUse use) : use_(use) {}

BatchedFirstReads::~BatchedFirstReads() = default;

bool BatchedFirstReads::available()
{
    if (tried_)
        return ring_ != nullptr;
    tried_ = true;
    if (use_ == IoUringUse::Refused || RefusedByEnvironment())
        return false;
    auto ring = std::make_unique<Ring>();
    // One thread submits and reaps; completions wait until it asks for them, which spares
    // the kernel a wake-up per request. Older kernels know neither flag.
    int error = io_uring_queue_init(kMostFiles * kStepsPerFile, &ring->ring,
                                    IORING_SETUP_SINGLE_ISSUER | IORING_SETUP_DEFER_TASKRUN);
    if (error == -EINVAL)
        error = io_uring_queue_init(kMostFiles * kStepsPerFile, &ring->ring, 0);
    if (error < 0)
        return false;  // ENOSYS, EPERM (io_uring_disabled, seccomp), ENOMEM: plain reads
    ring->set = true;
    if (io_uring_register_files_sparse(&ring->ring, kMostFiles) < 0)
        return false;  // the ring is torn down by ~Ring
    // A read that cannot be served at once (a network share's) goes to one of the kernel's
    // worker threads, by default at most four per processor for a ring: too few to keep a
    // whole batch's reads in flight. Older kernels keep their default.
    unsigned mostWorkers[2] = {kMostFiles, 0};  // bounded (file reads); 0 leaves unbounded as it is
    io_uring_register_iowq_max_workers(&ring->ring, mostWorkers);
    buffers_.reset(new std::uint8_t[kMostFiles * kBlockBytes]);
    statuses_.reset(new struct statx[kMostFiles]);
    results_.resize(kMostFiles);
    ring_ = std::move(ring);
    return true;
}

void BatchedFirstReads::read(std::span<const FirstReadRequest> files, const ReadingPolicy& policy)
{
    results_.assign(std::max(files.size(), kMostFiles), FirstRead{});
    if (!available() || files.size() > kMostFiles)
        return;
    completions_.assign(kMostFiles, Completions{});
    bool anyQueued = false;
    for (std::size_t i = 0; i < files.size(); ++i)
        anyQueued = queue(i, files[i], policy) || anyQueued;
    // A slot that this batch leaves empty gives up the file the batch before left there.
    for (std::size_t i = 0; i < kMostFiles; ++i) {
        if (slotHoldsFile_[i]) {
            queueClose(i, 0);
            anyQueued = true;
        }
    }
    if (anyQueued && submitAndReap())
        settle();
}

void BatchedFirstReads::queueClose(std::size_t index, unsigned linkFlags)
{
    io_uring_sqe* close = io_uring_get_sqe(&ring_->ring);
    io_uring_prep_close_direct(close, static_cast<unsigned>(index));
    close->flags = static_cast<std::uint8_t>(close->flags | linkFlags);
    close->user_data = UserData(index, Close);
    slotHoldsFile_[index] = false;
}

void BatchedFirstReads::dropRing()
{
    ring_.reset();
    slotHoldsFile_.fill(false);
}

std::optional<std::size_t> BatchedFirstReads::readFurther(std::size_t index, std::int64_t offset, std::uint8_t* dst,
                                                          std::size_t n)
{
    if (!ring_ || index >= kMostFiles || !slotHoldsFile_[index])
        return std::nullopt;
    io_uring* ring = &ring_->ring;
    std::size_t done = 0;
    while (done < n) {
        io_uring_sqe* read = io_uring_get_sqe(ring);
        if (read == nullptr)
            return std::nullopt;
        io_uring_prep_read(read, static_cast<int>(index), dst + done, static_cast<unsigned>(n - done),
                           static_cast<std::uint64_t>(offset) + done);
        read->flags |= IOSQE_FIXED_FILE;
        read->user_data = UserData(index, Read);
        int submitted = io_uring_submit_and_wait(ring, 1);
        while (submitted == -EINTR)
            submitted = io_uring_submit_and_wait(ring, 1);
        if (submitted < 0) {
            // The read may still be queued, to be submitted with a later batch into memory
            // that is no longer this read's: the ring goes, with it and with the files in its
            // table, as when a batch is refused.
            dropRing();
            return std::nullopt;
        }
        io_uring_cqe* completion = NextCompletion(ring);
        if (completion == nullptr) {
            // The ring goes, as when a batch is refused, and the file is read the plain way.
            dropRing();
            return std::nullopt;
        }
        const int got = completion->res;
        io_uring_cqe_seen(ring, completion);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;  // the end of the file
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool BatchedFirstReads::queue(std::size_t index, const FirstReadRequest& file, const ReadingPolicy& policy)
{
    // A folder that could not be opened, a name that cannot be looked up and anything but a
    // regular file go the plain way, which gives their reason as it always has.
    if (file.folder->error() != 0)
        return false;
    FirstRead& result = results_[index];
    Completions& done = completions_[index];
    result.bytes = buffers_.get() + index * kBlockBytes;
    io_uring* ring = &ring_->ring;
    const auto slot = static_cast<unsigned>(index);

    const KernelReadAhead readAhead = policy.kernelReadAhead();
    bool advise = readAhead == KernelReadAhead::Refused;  // whatever the size, while it is unknown
    if (policy.statusLookup() == StatusLookup::AlongsideTheReads) {
        // The size is known only once the batch is done: the read asks for the whole first
        // block, and the stat's answer decides what of it is the file's (takeStatus).
        io_uring_sqe* stat = io_uring_get_sqe(ring);
        io_uring_prep_statx(stat, file.folder->descriptor(), file.name, 0, STATX_TYPE | STATX_SIZE | STATX_MTIME,
                            &statuses_[index]);
        stat->user_data = UserData(index, Status);
        done.statusInRing = true;
        done.readAsked = static_cast<std::size_t>(file.firstBlock.bytes());
    } else {
        struct stat status {};
        if (::fstatat(file.folder->descriptor(), file.name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            return false;
        result.size = status.st_size;
        result.lastWrite = FileTime{status.st_mtim.tv_sec};
        result.length = static_cast<std::size_t>(file.firstBlock.of(status.st_size));
        done.readAsked = result.length;
        advise = RefusesReadAheadIn(readAhead, status.st_size);
    }

    if (slotHoldsFile_[index]) {
        // The file the batch before left in the slot goes first; the open follows whatever
        // the close gives.
        queueClose(index, IOSQE_IO_HARDLINK);
    }
    // The plain open's flags less O_CLOEXEC: a slot of the ring's table is no descriptor of
    // the process, and the kernel refuses the flag for it.
    io_uring_sqe* open = io_uring_get_sqe(ring);
    io_uring_prep_openat_direct(open, file.folder->descriptor(), file.name, O_RDONLY | O_NOCTTY | O_NONBLOCK, 0, slot);
    open->user_data = UserData(index, Open);
    // A failed open cancels the rest of the file's chain. Once open, the file stays in its
    // slot until the next batch, so that a read beyond the first block goes through the ring.
    open->flags |= IOSQE_IO_LINK;
    if (advise) {
        io_uring_sqe* advice = io_uring_get_sqe(ring);
        io_uring_prep_fadvise(advice, static_cast<int>(slot), 0, 0, POSIX_FADV_RANDOM);
        advice->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        advice->user_data = UserData(index, Advise);
    }
    if (done.readAsked > 0) {
        io_uring_sqe* read = io_uring_get_sqe(ring);
        io_uring_prep_read(read, static_cast<int>(slot), buffers_.get() + index * kBlockBytes,
                           static_cast<unsigned>(done.readAsked), 0);
        read->flags |= IOSQE_FIXED_FILE;
        read->user_data = UserData(index, Read);
    }
    result.kind = FirstRead::Kind::Read;  // unless the completions say otherwise
    return true;
}

bool BatchedFirstReads::takeStatus(std::size_t index)
{
    const struct statx& status = statuses_[index];
    if (completions_[index].status < 0 || !S_ISREG(status.stx_mode))
        return false;
    FirstRead& file = results_[index];
    file.size = static_cast<std::int64_t>(status.stx_size);
    file.lastWrite = FileTime{status.stx_mtime.tv_sec};
    file.length = std::min<std::size_t>(completions_[index].readAsked, status.stx_size);
    return true;
}

bool BatchedFirstReads::submitAndReap()
{
    io_uring* ring = &ring_->ring;
    const unsigned queued = io_uring_sq_ready(ring);
    unsigned inFlight = 0;
    bool refused = false;
    while (!refused && io_uring_sq_ready(ring) > 0) {
        const int submitted = io_uring_submit_and_wait(ring, queued - inFlight);
        if (submitted > 0)
            inFlight += static_cast<unsigned>(submitted);
        else
            refused = submitted != -EINTR;
    }
    // Every request the kernel took completes before its memory may be used again, a stop
    // or a signal notwithstanding. A wait that fails otherwise ends the batch as a refusal
    // does: the memory the requests fill is this object's, and no later batch reads it.
    while (inFlight > 0) {
        io_uring_cqe* completion = NextCompletion(ring);
        if (completion == nullptr) {
            refused = true;
            break;
        }
        Completions& file = completions_[static_cast<std::size_t>(completion->user_data / kStepsPerFile)];
        switch (static_cast<Step>(completion->user_data % kStepsPerFile)) {
        case Status: file.status = completion->res; break;
        case Open: file.open = completion->res; break;
        case Read: file.read = completion->res; break;
        case Advise:
        case Close: break;
        }
        io_uring_cqe_seen(ring, completion);
        --inFlight;
    }
    if (refused) {
        // Requests the kernel would not take may still be queued, or its completions can no
        // longer be waited for: the ring goes, with them and with any file left in its table,
        // and every file is read the plain way.
        dropRing();
        results_.assign(results_.size(), FirstRead{});
    }
    return !refused;
}

void BatchedFirstReads::settle()
{
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        FirstRead& file = results_[i];
        const Completions& done = completions_[i];
        if (file.kind != FirstRead::Kind::Read)
            continue;
        slotHoldsFile_[i] = done.open >= 0;
        if (done.statusInRing && !takeStatus(i)) {
            // No status, or not a regular file's: the plain way tells what it is.
            file.kind = FirstRead::Kind::ReadPlainly;
        } else if (done.open < 0) {
            // These say nothing of the file itself: a plain open tells its own reason.
            const bool transient = done.open == -EAGAIN || done.open == -EINTR || done.open == -ECANCELED;
            file.kind = transient ? FirstRead::Kind::ReadPlainly : FirstRead::Kind::CannotOpen;
            file.openError = transient ? 0 : -done.open;
        } else if (file.length > 0 && done.read != static_cast<int>(file.length)) {
            // A failed or short read (the file shrank meanwhile) is left to the plain way.
            file.kind = FirstRead::Kind::ReadPlainly;
        }
    }
}

}  // namespace velto
