// What the benchmark programs share: failing loudly, the growth of the resident memory over a
// loop, and the times of the runs for the ratios they print (their plain ODBC connections come
// from the stand-in's test support).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Ends the benchmark with `what` when `ok` is false.
void Check(bool ok, const std::string& what);

// How far the resident memory's high-water mark rises over its level at construction: free heap
// goes back to the system and the mark is reset first, so that what an earlier run left behind
// neither counts nor hides growth.
class MemoryGrowth {
 public:
  MemoryGrowth();
  double Megabytes() const;

 private:
  double start_ = 0;
};

// The real times and the counters of the runs a reporter receives, by benchmark name.
class RunTimes {
 public:
  void Add(const std::vector<benchmark::BenchmarkReporter::Run>& Runs);
  // The median over the repetitions (the median aggregate when only aggregates were reported);
  // 0 for a benchmark that did not run.
  double Median(const std::string& Name) const;
  // How far the repetitions lie apart: (slowest - fastest) / median; 0 without repetitions.
  double Spread(const std::string& Name) const;
  // The largest value the counter took over the repetitions (over their median aggregate when
  // only aggregates were reported); 0 when it never did.
  double MaxCounter(const std::string& Name, const std::string& Counter) const;

 private:
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
  std::map<std::pair<std::string, std::string>, double> maxCounters_;
};

// Prints the results as the console does, then, at the end, what PrintRatios makes of the times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override;
  void Finalize() override;

 protected:
  virtual void PrintRatios(const RunTimes& Times) = 0;

 private:
  RunTimes times_;
};

}  // namespace bench
