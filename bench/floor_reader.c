/* The floor for the peer benchmark (bench/peers.sh), as a process of its own: walks the
 * folder given and every folder below it, each in name order, and for every regular file
 * ending in .jpg or .jpeg (every regular file with --every-file, for a corpus of every
 * format) opens it, reads its first 64 KiB in one call and closes it.
 * Nothing else: no text, no output but the number of files read.
 *
 *   floor_reader FOLDER [--every-file]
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

static int is_jpeg(const char *name)
{
    const char *dot = strrchr(name, '.');
    return dot && (strcasecmp(dot, ".jpg") == 0 || strcasecmp(dot, ".jpeg") == 0);
}

static int by_name(const struct dirent **a, const struct dirent **b)
{
    return strcmp((*a)->d_name, (*b)->d_name);
}

static long read_folder(const char *folder)
{
    struct dirent **entries;
    const int count = scandir(folder, &entries, NULL, by_name);
    if (count < 0)
        return 0;
    long files = 0;
    char path[4096];
    for (int i = 0; i < count; ++i) {
        const struct dirent *entry = entries[i];
        if (entry->d_name[0] != '.' && snprintf(path, sizeof path, "%s/%s", folder, entry->d_name) < (int)sizeof path) {
            if (entry->d_type == DT_DIR) {
                files += read_folder(path);
            } else if (entry->d_type == DT_REG && (every_file || is_jpeg(entry->d_name))) {
                const int fd = open(path, O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    files += read(fd, buffer, sizeof buffer) > 0;
                    close(fd);
                }
            }
        }
        free(entries[i]);
    }
    free(entries);
    return files;
}

int main(int argc, char **argv)
{
    every_file = argc == 3 && strcmp(argv[2], "--every-file") == 0;
    if (argc != 2 && !every_file) {
        fprintf(stderr, "usage: floor_reader FOLDER [--every-file]\n");
        return 2;
    }
    printf("%ld\n", read_folder(argv[1]));
    return 0;
}
