// Services whose results vary from run to run: the clock, the random source
// and starting another program. Logic takes them as arguments, so tests pass
// fixed ones.
#pragma once

#include <cstdint>
#include <string>

namespace kav34 {

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// "MM-DD-YYYY".
std::string DateText(const DateTime& t);
// "HH:MM:SS", hours 0-23.
std::string TimeText(const DateTime& t);
// Parses "MM-DD-YYYY" and "HH:MM:SS"; false when either is malformed.
bool ParseDateTime(const std::string& date, const std::string& time, DateTime* out);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : time_(t) {}
  DateTime Now() override { return time_; }
  void Set(DateTime t) { time_ = t; }

 private:
  DateTime time_;
};

// A pseudo-random source returning numbers in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Next() = 0;
  // Starts a new sequence from the given value (the clock, for the real one).
  virtual void Reseed(uint32_t value) = 0;
};

// The classic 24-bit linear congruential generator of BASIC's Rnd: the same
// seed always gives the same sequence.
class LcgRandom : public RandomSource {
 public:
  explicit LcgRandom(uint32_t seed = 0x50000) : state_(seed & 0xFFFFFF) {}
  double Next() override;
  void Reseed(uint32_t value) override;

 private:
  uint32_t state_;
};

// Seconds since midnight times 100, the usual clock seed.
uint32_t ClockSeed(const DateTime& t);

// Starts another program.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts the program at path, detached, when it is an executable regular
  // file; returns false (and starts nothing) otherwise.
  virtual bool Start(const std::string& path) = 0;
};

// Starts nothing: scripts and replays have no use for the companion program.
class NoLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string&) override { return false; }
};

// Runs the file directly (no shell, no arguments) in its own session, so it
// outlives this process and never becomes a zombie of it.
class PosixLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& path) override;
};

}  // namespace kav34
