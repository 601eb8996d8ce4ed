// Runs under qemu-arm through ctest: proves the cross-built GoogleTest links and that
// the build really targets 32-bit ARM hard-float, whose data model differs from the
// host's in ways that hide portability faults (long, pointers, plain char).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

TEST(ArmhfTarget, DataModelIsIlp32)
{
    EXPECT_EQ(sizeof(void *), 4u);
    EXPECT_EQ(sizeof(long), 4u);
    EXPECT_EQ(sizeof(long long), 8u);
    EXPECT_EQ(sizeof(std::size_t), 4u);
}

TEST(ArmhfTarget, PlainCharIsUnsigned)
{
    // On ARM a plain char holding 0xE9 ('é' in Latin-1) is 233, not -23.
    EXPECT_EQ(CHAR_MIN, 0);
    const char c = static_cast<char>(0xE9);
    EXPECT_GT(c, 0);
}

TEST(ArmhfTarget, HardFloatAbiAndLittleEndian)
{
#if !defined(__arm__) || !defined(__ARM_PCS_VFP)
    FAIL() << "not built for ARM with the hard-float calling convention";
#endif
    const std::uint32_t word = 0x01020304u;
    EXPECT_EQ(*reinterpret_cast<const unsigned char *>(&word), 0x04);
}

TEST(ArmhfTarget, DoubleArithmeticMatchesIeee)
{
    volatile double tenth = 0.1;
    EXPECT_EQ(std::to_string(tenth * 3), "0.300000");
    EXPECT_NE(tenth * 3, 0.3);
}
