// The place-name lookup: what loading the embedded data costs, one lookup on average over
// Japan and its seas and over Europe, and the memory the data takes once looked at.
//
//   velto_places_bench [--points N] [--runs R]

#include "places/embedded_place_data.h"
#include "places/place_names.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's order stays. The values must not be empty; for an even count
// it is the mean of the middle two, so 1, 2, 4 and 9 give 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The process's resident memory in kB, from /proc/self/status.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Reads word by word: only the word VmRSS: is followed by an attempt to read a number, and the
    // other words are passed over. Without that entry the result is -1.
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
    }
    return -1;
}

std::vector<velto::GeoPoint> RandomPoints(std::size_t count, double south, double north, double west, double east)
{
    // The fixed seed gives the same points in every run of the program, so that figures can be
    // compared.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> latitude(south, north);
    std::uniform_real_distribution<double> longitude(west, east);
    std::vector<velto::GeoPoint> points(count);
    for (velto::GeoPoint& point : points)
        point = {latitude(random), longitude(random)};
    return points;
}

// The thread's own CPU time in nanoseconds: on a shared machine the wall clock also counts
// the time other processes hold the core.
double ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Nanoseconds per lookup, wall and CPU, each the median of the rounds.
void PrintLookupNanoseconds(const char* where, const velto::PlaceNames& names,
                            const std::vector<velto::GeoPoint>& points, int runs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    // Using the length of each name keeps the lookups from being optimised away. The sum runs over
    // all rounds, so the printed count grows with their number.
    qsizetype characters = 0;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuNanoseconds();
        for (const velto::GeoPoint& point : points)
            characters += names.nameAt(point).size();
        cpu.push_back((ThreadCpuNanoseconds() - cpuStart) / double(points.size()));
        // Microseconds for the whole round become nanoseconds per point: 250,000 us over 1,000,000
        // points is 250 ns. There must be at least one point.
        wall.push_back(Microseconds(Clock::now() - start) * 1000.0 / double(points.size()));
    }
    std::printf("lookup over %s: %.0f ns wall, %.0f ns CPU (medians of %d rounds of %zu points; %lld characters "
                "named)\n",
                where, Median(wall), Median(cpu), runs, points.size(), static_cast<long long>(characters));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    std::size_t pointCount = 1000000;
    int runs = 5;
    // Options are read in pairs, so a last option without its value is ignored, as is a pair with
    // an unknown name.
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--points"))
            pointCount = arguments[i + 1].toULong();
        else if (arguments[i] == QLatin1String("--runs"))
            runs = arguments[i + 1].toInt();
    }

    // Has to come before the first use of the place data, or the memory that takes would already
    // be counted.
    const long residentBefore = ResidentKilobytes();
    const Clock::time_point loadStart = Clock::now();
    const velto::PlaceNames& names = velto::EmbeddedPlaceNames();
    // Timed together with getting the names, before anything else in this process has used them;
    // later lookups may find the data already in memory.
    const QString first = names.nameAt({35.3192, 139.5467});
    const double firstMicroseconds = Microseconds(Clock::now() - loadStart);

    std::vector<double> loads;
    for (int i = 0; i < 101; ++i) {
        const Clock::time_point start = Clock::now();
        // Builds a new object each round, since the shared one is already loaded. The clock stops
        // before the validity check, and data that is not valid ends the program with 1 before any
        // figure is printed.
        const velto::PlaceNames fresh(velto::EmbeddedJapanMunicipalities(), velto::EmbeddedWorldCities());
        loads.push_back(Microseconds(Clock::now() - start));
        if (!fresh.japan().valid())
            return 1;
    }

    std::printf("data: %zu bytes of municipalities, %zu bytes of world places\n",
                velto::EmbeddedJapanMunicipalities().size(), velto::EmbeddedWorldCities().size());
    std::printf("load: %.1f us (median of 101); first lookup with the load, in this process: %.1f us (%s)\n",
                Median(loads), firstMicroseconds, qPrintable(first));

    // The bounds are south, north, west and east in degrees; in the box for Europe below, -10 is a
    // western longitude.
    const std::vector<velto::GeoPoint> japan = RandomPoints(pointCount, 20.0, 46.0, 122.0, 154.0);
    PrintLookupNanoseconds("Japan and its seas", names, japan, runs);
    const std::vector<velto::GeoPoint> europe = RandomPoints(pointCount, 36.0, 60.0, -10.0, 30.0);
    PrintLookupNanoseconds("Europe", names, europe, runs);
    // Both vectors of points are still alive here, so the second figure includes them as well as
    // the place data.
    std::printf("resident memory: %ld kB before the first lookup, %ld kB after every lookup\n", residentBefore,
                ResidentKilobytes());
    return 0;
}
