/* The floor for the whole-process benchmarks (bench/peers.sh, bench/formats.sh), as a process
 * of its own: walks the folder given and every folder below it, each in name order, and for
 * every regular file ending in .jpg or .jpeg (every regular file with --every-file, for a
 * corpus of every format) opens it, reads its first 64 KiB in one call and closes it.
 * Nothing else: no text, no output but the number of files read.
 *
 * A folder is opened once, relative to its parent's descriptor, and listed with readdir;
 * each file is opened relative to its folder's descriptor (openat), as a plain folder walk
 * does: three system calls per file. With --full-path each file is opened by its whole path
 * instead, so that the kernel looks up every folder of the path again for every file: the
 * floor the benchmarks used before, kept as a reference.
 *
 *   floor_reader FOLDER [--every-file] [--full-path]
 */
#define _GNU_SOURCE

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

static char buffer[64 * 1024];
static int every_file;
static int full_path;

struct entry {
    char *name;
    unsigned char type;
};

static int is_jpeg(const char *name)
{
    const char *dot = strrchr(name, '.');
    return dot && (strcasecmp(dot, ".jpg") == 0 || strcasecmp(dot, ".jpeg") == 0);
}

static int by_name(const void *a, const void *b)
{
    return strcmp(((const struct entry *)a)->name, ((const struct entry *)b)->name);
}

/* The folder's entries but "." and the hidden ones, in name order; NULL when it cannot be
 * listed or memory runs out. */
static struct entry *list_folder(DIR *folder, size_t *count)
{
    size_t capacity = 256;
    struct entry *entries = malloc(capacity * sizeof *entries);
    *count = 0;
    const struct dirent *found;
    while (entries && (found = readdir(folder)) != NULL) {
        if (found->d_name[0] == '.')
            continue;
        if (*count == capacity) {
            capacity *= 2;
            struct entry *grown = realloc(entries, capacity * sizeof *entries);
            if (!grown)
                break;
            entries = grown;
        }
        entries[*count].name = strdup(found->d_name);
        entries[*count].type = found->d_type;
        ++*count;
    }
    if (entries)
        qsort(entries, *count, sizeof *entries, by_name);
    return entries;
}

static long read_file(int folder_fd, const char *folder_path, const char *name)
{
    int fd;
    if (full_path) {
        char path[4096];
        if (snprintf(path, sizeof path, "%s/%s", folder_path, name) >= (int)sizeof path)
            return 0;
        fd = open(path, O_RDONLY | O_CLOEXEC);
    } else {
        fd = openat(folder_fd, name, O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return 0;
    const long read_one = read(fd, buffer, sizeof buffer) > 0;
    close(fd);
    return read_one;
}

/* Reads the folder NAME below the open folder PARENT_FD, whose whole path is PATH. */
static long read_folder(int parent_fd, const char *name, const char *path)
{
    const int folder_fd = openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0)
        return 0;
    DIR *folder = fdopendir(folder_fd);
    if (!folder) {
        close(folder_fd);
        return 0;
    }
    size_t count;
    struct entry *entries = list_folder(folder, &count);
    long files = 0;
    for (size_t i = 0; entries && i < count; ++i) {
        const char *entry_name = entries[i].name;
        if (!entry_name)
            continue;
        if (entries[i].type == DT_DIR) {
            char subfolder[4096];
            if (snprintf(subfolder, sizeof subfolder, "%s/%s", path, entry_name) < (int)sizeof subfolder)
                files += read_folder(folder_fd, entry_name, subfolder);
        } else if (entries[i].type == DT_REG && (every_file || is_jpeg(entry_name))) {
            files += read_file(folder_fd, path, entry_name);
        }
        free(entries[i].name);
    }
    free(entries);
    closedir(folder);
    return files;
}

int main(int argc, char **argv)
{
    const char *root = NULL;
    int wrong = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--every-file") == 0)
            every_file = 1;
        else if (strcmp(argv[i], "--full-path") == 0)
            full_path = 1;
        else if (!root && argv[i][0] != '-')
            root = argv[i];
        else
            wrong = 1;
    }
    if (!root || wrong) {
        fprintf(stderr, "usage: floor_reader FOLDER [--every-file] [--full-path]\n");
        return 2;
    }
    printf("%ld\n", read_folder(AT_FDCWD, root, root));
    return 0;
}
