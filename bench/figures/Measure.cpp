// Medians of timed runs and the figure lines.
#include "bench/figures/Measure.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

double MedianMilliseconds(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work) {
    std::vector<double> Times;
    for (int I = 0; I < Runs; ++I) {
        if (Prepare)
            Prepare();
        const auto Start = TClock::now();
        Work();
        Times.push_back(MillisecondsSince(Start));
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
}

void Figure(const char* Number, const std::string& What, const std::string& Value, const std::string& Remark) {
    std::printf("(%s) %-62s %22s   %s\n", Number, What.c_str(), Value.c_str(), Remark.c_str());
    std::fflush(stdout);
}

std::string Fixed(double Value, const char* Unit, int Decimals) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.*f %s", Decimals, Value, Unit);
    return Text;
}

} // namespace bench
