// A network share on this machine: a read-only pass-through file system (libfuse3) over a
// folder that answers every request after a fixed delay, as a file server across a network
// does, serves many requests at once, and lets the kernel keep names and attributes for a
// second, as a share's client does. File contents are not kept between opens, so every read
// of a photograph goes across the "network".
//
//   delayed_share FOLDER MOUNTPOINT DELAY_MICROSECONDS [fuse options such as -f]
//
// SIGUSR1 writes the most requests it has served at once since the last SIGUSR1 to standard
// error ("most at once: N") and starts counting again.
//
// Unmount with `fusermount3 -u MOUNTPOINT`; killing the process leaves a mount whose requests
// fail with ENOTCONN, as a share that went away does.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static const char* source_folder;
static long delay_microseconds;
static atomic_int requests_now;
static atomic_int most_at_once;

static void wait_for_the_network(void)
{
    int now = atomic_fetch_add(&requests_now, 1) + 1;
    int most = atomic_load(&most_at_once);
    while (now > most && !atomic_compare_exchange_weak(&most_at_once, &most, now)) {
    }
    if (delay_microseconds > 0) {
        struct timespec delay = {delay_microseconds / 1000000, (delay_microseconds % 1000000) * 1000};
        while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
        }
    }
    atomic_fetch_sub(&requests_now, 1);
}

// Writes "most at once: N" and counts again; only calls that a signal handler may make.
static void report_most_at_once(int signal_number)
{
    (void)signal_number;
    char text[32] = "most at once: ";
    char digits[12];
    int most = atomic_exchange(&most_at_once, 0);
    int length = 0;
    do {
        digits[length++] = (char)('0' + most % 10);
        most /= 10;
    } while (most > 0 && length < (int)sizeof digits);
    size_t at = strlen(text);
    while (length > 0)
        text[at++] = digits[--length];
    text[at++] = '\n';
    ssize_t written = write(STDERR_FILENO, text, at);
    (void)written;
}

// The path under the source folder; ENAMETOOLONG when it does not fit.
static int source_path(const char* path, char* out)
{
    int written = snprintf(out, PATH_MAX, "%s%s", source_folder, path);
    return written < 0 || written >= PATH_MAX ? -ENAMETOOLONG : 0;
}

static void* share_init(struct fuse_conn_info* connection, struct fuse_config* config)
{
    (void)connection;
    config->entry_timeout = 1.0;
    config->attr_timeout = 1.0;
    config->negative_timeout = 1.0;
    config->kernel_cache = 0;  // every open reads the file's pages across the network again
    config->use_ino = 0;
    return NULL;
}

static int share_getattr(const char* path, struct stat* status, struct fuse_file_info* file)
{
    wait_for_the_network();
    if (file != NULL)
        return fstat((int)file->fh, status) == 0 ? 0 : -errno;
    char real[PATH_MAX];
    int error = source_path(path, real);
    if (error != 0)
        return error;
    return lstat(real, status) == 0 ? 0 : -errno;
}

static int share_readlink(const char* path, char* target, size_t size)
{
    wait_for_the_network();
    char real[PATH_MAX];
    int error = source_path(path, real);
    if (error != 0)
        return error;
    ssize_t length = readlink(real, target, size - 1);
    if (length < 0)
        return -errno;
    target[length] = '\0';
    return 0;
}

static int share_opendir(const char* path, struct fuse_file_info* file)
{
    wait_for_the_network();
    char real[PATH_MAX];
    int error = source_path(path, real);
    if (error != 0)
        return error;
    DIR* folder = opendir(real);
    if (folder == NULL)
        return -errno;
    file->fh = (uint64_t)(uintptr_t)folder;
    return 0;
}

static int share_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info* file, enum fuse_readdir_flags flags)
{
    (void)path;
    (void)offset;
    (void)flags;
    wait_for_the_network();
    DIR* folder = (DIR*)(uintptr_t)file->fh;
    rewinddir(folder);
    for (struct dirent* entry = readdir(folder); entry != NULL; entry = readdir(folder)) {
        struct stat status = {0};
        status.st_ino = entry->d_ino;
        status.st_mode = (mode_t)DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &status, 0, 0) != 0)
            break;
    }
    return 0;
}

static int share_releasedir(const char* path, struct fuse_file_info* file)
{
    (void)path;
    closedir((DIR*)(uintptr_t)file->fh);
    return 0;
}

static int share_open(const char* path, struct fuse_file_info* file)
{
    wait_for_the_network();
    if ((file->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    char real[PATH_MAX];
    int error = source_path(path, real);
    if (error != 0)
        return error;
    int descriptor = open(real, O_RDONLY);
    if (descriptor < 0)
        return -errno;
    file->fh = (uint64_t)descriptor;
    return 0;
}

static int share_read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info* file)
{
    (void)path;
    wait_for_the_network();
    ssize_t got = pread((int)file->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int share_release(const char* path, struct fuse_file_info* file)
{
    (void)path;
    close((int)file->fh);
    return 0;
}

static const struct fuse_operations share_operations = {
    .init = share_init,
    .getattr = share_getattr,
    .readlink = share_readlink,
    .opendir = share_opendir,
    .readdir = share_readdir,
    .releasedir = share_releasedir,
    .open = share_open,
    .read = share_read,
    .release = share_release,
};

int main(int argc, char* argv[])
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s FOLDER MOUNTPOINT DELAY_MICROSECONDS [fuse options]\n", argv[0]);
        return 2;
    }
    static char folder[PATH_MAX];
    if (realpath(argv[1], folder) == NULL) {
        perror(argv[1]);
        return 1;
    }
    source_folder = folder;
    delay_microseconds = strtol(argv[3], NULL, 10);
    struct sigaction report = {0};
    report.sa_handler = report_most_at_once;
    report.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &report, NULL);

    // fuse_main takes the mount point and fuse's own options; many requests are served at
    // once, as a file server serves them.
    char* fuse_arguments[64];
    int count = 0;
    fuse_arguments[count++] = argv[0];
    fuse_arguments[count++] = argv[2];
    fuse_arguments[count++] = "-o";
    fuse_arguments[count++] = "ro,max_threads=64,max_idle_threads=64";
    for (int i = 4; i < argc && count < 63; ++i)
        fuse_arguments[count++] = argv[i];
    fuse_arguments[count] = NULL;
    return fuse_main(count, fuse_arguments, &share_operations, NULL);
}
