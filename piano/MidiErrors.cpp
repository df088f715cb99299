/*
 * Turns a result code into a Chinese sentence for the user, with a general text for codes it does
 * not know.
 */
#include "MidiSystem.h"

namespace tavimo::piano {

namespace midierr {

std::string text(MidiResult code) {
  switch (code) {
    case NoError: return "没有错误。";
    case BadDeviceId: return "所选的 MIDI 设备不存在。";
    case Allocated: return "这个 MIDI 设备已经打开，正在使用中。";
    case InvalidHandle: return "没有打开的 MIDI 输出设备（设备句柄无效）。";
    case InvalidParam: return "MIDI 消息的数值超出范围，没有发送。";
    case NoSoundFont: return "找不到 General MIDI 音色库，内置合成器无法发声。";
    case NoAudioOutput: return "没有可用的声音输出设备，内置合成器无法发声。";
    case SynthFailed: return "内置合成器无法启动。";
    case PortFailed: return "无法连接到这个 MIDI 端口。";
  }
  // The number is kept in the text so an unlisted code can still be identified.
  return "MIDI 设备出错（错误代码 " + std::to_string(code) + "）。";
}

}  // namespace midierr

}  // namespace tavimo::piano
