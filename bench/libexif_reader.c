/* A small libexif reader for the peer benchmark (bench/peers.sh): walks the folders given,
 * and for every .jpg/.jpeg prints one comma-separated line with the tags ヴェルト reads:
 * ImageDescription, DateTimeOriginal, GPS latitude and longitude with their references,
 * Model, Artist, the folder, the file name and the file's modification time.
 *
 *   libexif_reader FOLDER...
 */
#define _XOPEN_SOURCE 700

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

#include <ftw.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

static void print_tag(ExifData *data, ExifIfd ifd, ExifTag tag)
{
    char value[1024] = "";
    ExifEntry *entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (entry)
        exif_entry_get_value(entry, value, sizeof value);
    printf("\"%s\",", value);
}

static int is_jpeg(const char *path)
{
    const char *dot = strrchr(path, '.');
    return dot && (strcasecmp(dot, ".jpg") == 0 || strcasecmp(dot, ".jpeg") == 0);
}

static int visit(const char *path, const struct stat *status, int kind, struct FTW *where)
{
    if (kind != FTW_F || !is_jpeg(path))
        return 0;

    ExifLoader *loader = exif_loader_new();
    exif_loader_write_file(loader, path);
    ExifData *data = exif_loader_get_data(loader);
    exif_loader_unref(loader);

    if (data) {
        print_tag(data, EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION);
        print_tag(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
        print_tag(data, EXIF_IFD_GPS, (ExifTag)EXIF_TAG_GPS_LATITUDE_REF);
        print_tag(data, EXIF_IFD_GPS, (ExifTag)EXIF_TAG_GPS_LATITUDE);
        print_tag(data, EXIF_IFD_GPS, (ExifTag)EXIF_TAG_GPS_LONGITUDE_REF);
        print_tag(data, EXIF_IFD_GPS, (ExifTag)EXIF_TAG_GPS_LONGITUDE);
        print_tag(data, EXIF_IFD_0, EXIF_TAG_MODEL);
        print_tag(data, EXIF_IFD_0, EXIF_TAG_ARTIST);
        exif_data_unref(data);
    } else {
        printf(",,,,,,,,");
    }

    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", localtime(&status->st_mtime));
    printf("\"%.*s\",\"%s\",\"%s\"\n", where->base > 0 ? where->base - 1 : 0, path, path + where->base, stamp);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (nftw(argv[i], visit, 64, FTW_PHYS) != 0) {
            perror(argv[i]);
            return 1;
        }
    }
    return 0;
}
