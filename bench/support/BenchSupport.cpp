#include "BenchSupport.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace bench {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

namespace {
// A value of /proc/self/status in kB.
double StatusValue(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(key)) return std::stod(line.substr(key.size()));
  }
  return 0;
}
}  // namespace

MemoryGrowth::MemoryGrowth() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  start_ = StatusValue("VmRSS:");
}

double MemoryGrowth::Megabytes() const { return (StatusValue("VmHWM:") - start_) / 1024.0; }

void RunTimes::Add(const std::vector<benchmark::BenchmarkReporter::Run>& Runs) {
  using Run = benchmark::BenchmarkReporter::Run;
  for (const Run& run : Runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Iteration) times_[run.run_name.str()].push_back(run.GetAdjustedRealTime());
    if (median) medians_[run.run_name.str()] = run.GetAdjustedRealTime();
    if (!median && run.run_type != Run::RT_Iteration) continue;
    for (const auto& [counter, value] : run.counters) {
      double& largest = maxCounters_[{run.run_name.str(), counter}];
      largest = std::max(largest, value.value);
    }
  }
}

double RunTimes::Median(const std::string& Name) const {
  if (const auto median = medians_.find(Name); median != medians_.end()) return median->second;
  const auto found = times_.find(Name);
  if (found == times_.end()) return 0;
  std::vector<double> times = found->second;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double RunTimes::MaxCounter(const std::string& Name, const std::string& Counter) const {
  const auto found = maxCounters_.find({Name, Counter});
  return found == maxCounters_.end() ? 0 : found->second;
}

double RunTimes::Spread(const std::string& Name) const {
  const auto found = times_.find(Name);
  if (found == times_.end() || found->second.size() < 2) return 0;
  const auto [fastest, slowest] = std::minmax_element(found->second.begin(), found->second.end());
  return (*slowest - *fastest) / Median(Name);
}

void RatioReporter::ReportRuns(const std::vector<Run>& Runs) {
  ConsoleReporter::ReportRuns(Runs);
  times_.Add(Runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  PrintRatios(times_);
}

}  // namespace bench
